/*
 * Renders small scenes offscreen and reads pixels back to check cameras, depth, blending, textures
 * and the release of device objects. The fixture owns a camera at z = -10 that looks towards
 * positive z and one quad that the tests share. Draw submits the quad with a material, Step
 * renders the frame, and Seen projects a world point through the camera to find the pixel to read,
 * so it is meaningful only after a Step.
 */
#include "engine/assets/Resources.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Screen.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/EngineTest.h"
#include "tests/support/MathMatchers.h"

#include <GLES3/gl32.h>

namespace
{

using namespace Engine;
using namespace Testing;

constexpr Color k_Red{1, 0, 0, 1};
constexpr Color k_Green{0, 1, 0, 1};

struct GraphicsTest : EngineTest
{
    // The base class is constructed first, then Eye and Quad, so the engine is already up when
    // they are created and both exist when this body uses them.
    GraphicsTest() : EngineTest(Display::Offscreen, {160, 120})
    {
        MeshData data;
        data.AddQuad(Vector3(0), k_Right, k_Up);
        Quad->SetData(data);
        Eye->GetTransform().SetPosition({0, 0, -10});
    }

    static std::shared_ptr<Material> Unlit(Color color)
    {
        auto material = std::make_shared<Material>(Resources::Load<Shader>("engine/shaders/Surface.glsl"));
        material->SetKeyword("UNLIT", true);
        material->Values().Set("_Color", color);
        return material;
    }

    void Draw(const std::shared_ptr<Material>& material, Vector3 position, float yaw = 0, int layer = 0) const
    {
        Graphics::Draw({Quad, material, TRS(position, FromEuler({0, yaw, 0}), Vector3(1)), 0, layer});
    }

    Color Seen(Vector3 world) const
    {
        return ToColor(Graphics::Screenshot().At(Vector2(Eye->WorldToScreenPoint(world))));
    }

    Handle<Camera> Eye = SceneObject::Create("eye")->AddComponent<Camera>();
    std::shared_ptr<Mesh> Quad = std::make_shared<Mesh>();
};

TEST_F(GraphicsTest, DrawsWhereTheCameraSaysWithDepthCullingAndLayers)
{
    // Only bit 0 is set, so the camera sees layer 0 and leaves out the quad on layer 1.
    Eye->CullingMask = 1;
    Draw(Unlit(k_Red), {3, 2, 0});
    // Lies on the same line of sight as the red quad: 3.3 / 11 equals 3 / 10, and 2.2 / 11 equals
    // 2 / 10. It is submitted later but is farther away, so only the depth test keeps red on top.
    Draw(Unlit(k_Green), {3.3f, 2.2f, 1});
    // Turned by 180 degrees, the quad shows its back and is culled.
    Draw(Unlit(k_Green), {-3, 2, 0}, 180);
    Draw(Unlit(k_Green), {3, -2, 0}, 0, 1);
    Step();

    const Vector3 pixel = Eye->WorldToScreenPoint({3, 2, 0});
    EXPECT_TRUE(pixel.x > 80 && pixel.y > 60);
    EXPECT_THAT(Eye->ScreenToWorldPoint(pixel), IsNear(Vector3(3, 2, 0)));
    EXPECT_EQ(Seen({3, 2, 0}), k_Red);
    EXPECT_EQ(Seen({-3, 2, 0}), k_Black);
    EXPECT_EQ(Seen({3, -2, 0}), k_Black);
    // Quads hidden by depth or culled by facing still count as draws; the one on the masked layer
    // does not.
    EXPECT_EQ(Graphics::DrawCount(), 3u);
}

TEST_F(GraphicsTest, BlendsTransparentDrawsBackToFront)
{
    for (const auto& [color, z] : {std::pair(k_Red, 0.0f), std::pair(k_Green, 1.0f)})
    {
        const auto glass = Unlit({Vector3(color), 0.5f});
        glass->State() = {.Blend = BlendMode::Alpha, .DepthWrite = false, .Queue = RenderState::k_TransparentQueue};
        Draw(glass, {0, 0, z});
    }
    Step();
    // Green is farther away and has to be blended first, though it is submitted second. Over black
    // it gives 0.5, which red at half opacity halves to 0.25. In order of submission, red and
    // green would change places.
    EXPECT_THAT(Seen(Vector3(0)), IsNear(Color(0.5f, 0.25f, 0, 1), 0.01f));
}

TEST_F(GraphicsTest, AnImageFileKeepsItsOrientationThroughATargetAndAResize)
{
    // One pixel wide and two high, with red in the first row, which is expected at the bottom. A
    // flip in the file, the target or the final draw would swap the colours.
    const Bitmap image{{1, 2}, {ToColor32(k_Red), ToColor32(k_Green)}};
    Folder().Write("image.png", AsText(image.EncodePng()));
    const auto texture = std::make_shared<FolderSource>(Folder().Path())->Load<Texture>("image.png");
    // Point filtering keeps the two pixels from mixing where they are sampled.
    texture->SetFilter(FilterMode::Point);
    const auto material = Unlit(k_White);
    material->Values().Set("_MainTex", texture);

    const auto target = std::make_shared<RenderTarget>(Int2(8), false);
    Graphics::SetView(*target, Matrix4x4(1));
    Graphics::DrawNow({Quad, material});
    material->Values().Set("_MainTex", target);
    Screen::SetSize({90, 200});
    Draw(material, Vector3(0));
    Step();
    EXPECT_EQ(Seen({0, -0.5f, 0}), k_Red);
    EXPECT_EQ(Seen({0, 0.5f, 0}), k_Green);
}

TEST_F(GraphicsTest, AssetsAreListedAndGiveTheirDeviceObjectsBack)
{
    Step();
    // Counted before this test draws anything, so the texture, the mesh and the material have to
    // give back whatever they take on the device from here on.
    const std::size_t before = GlObject::LiveCount();
    auto material = Unlit(k_Red);
    const auto texture = std::make_shared<Texture>(Int2(4));
    material->Values().Set("_MainTex", texture);
    Draw(material, Vector3(0));
    Step();
    EXPECT_THAT(FindObjects<Texture>(), Contains(Handle<Texture>(*texture)));
    EXPECT_EQ(texture->Kind().Name(), "Texture");
    EXPECT_EQ(texture->ByteSize(), 2u * 4 * 4 * 4);

    texture->Destroy();
    Quad->Destroy();
    material.reset();
    Step();
    // The shared pointer still keeps the object in memory, but a handle to a destroyed asset tests
    // as false.
    EXPECT_FALSE(Handle<Texture>(*texture));
    EXPECT_EQ(GlObject::LiveCount(), before);
}

TEST_F(GraphicsTest, FaultsAreReportedAndDrawNothing)
{
    const auto broken = std::make_shared<Material>(std::make_shared<Shader>("nonsense"));
    // The broken shader is drawn in two frames, yet the list below has room for one report of it.
    for (int frame = 0; frame < 2; ++frame, Step())
        Draw(broken, Vector3(0));
    // OpenGL ES 3 does not accept this capability, so the call raises a device error on purpose.
    glEnable(GL_TEXTURE_2D);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("error"), StartsWith("OpenGL: ")));
    // Index 1 points past the only position.
    EXPECT_THROW(Quad->SetData({.Positions = {Vector3(0)}, .Indices = {0, 0, 1}}), ArgumentException);
}

} // namespace
