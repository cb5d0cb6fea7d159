/*
 * Checks how CameraManager takes up the main and the interface camera, puts overlays on the main
 * camera's stack and turns world and screen points into positions on the interface plane. Cameras
 * builds its two tagged cameras before a test starts the manager, and its tests compare lists and
 * coordinates. Stacking goes through a real offscreen render: it submits a quad, steps the
 * application and reads the middle pixel, so the order in which cameras draw shows up as a colour.
 */
#include "app/managers/camera/CameraManager.h"
#include "app/managers/ui/UIManager.h"
#include "engine/assets/Resources.h"
#include "engine/graphics/Graphics.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "tests/app/support/AppTest.h"
#include "tests/support/CanvasTest.h"
#include "tests/support/MathMatchers.h"
#include "ui/UIRoot.h"

using namespace Engine;
using namespace Testing;
using namespace TqGame::AOT::TqCamera;

namespace
{

// The tag is set before the camera component is added, so the component meets it from the start.
// An empty tag makes a camera that is neither main nor interface.
Handle<Camera> MakeCamera(const std::string& name, std::string_view tag)
{
    const Handle<SceneObject> node = SceneObject::Create(name);
    node->SetTag(std::string(tag));
    return node->AddComponent<Camera>();
}

struct Cameras : AppTest
{
    Cameras()
    {
        Main = MakeCamera("main", Camera::k_MainTag);
        Interface = MakeCamera("interface", CameraManager::k_UICameraTag);
        Interface->Orthographic = true;
        // From z = -10, looking along +z, a screen depth of 10 falls on the plane z = 0. The
        // anchor positions expected below rest on this.
        Interface->GetTransform().SetPosition({0, 0, -10});
    }

    Handle<Camera> Main;
    Handle<Camera> Interface;
};

} // namespace

TEST_F(Cameras, StackOverlaysOnlyOnAMainCameraWithAStack)
{
    const Handle<Camera> overlay = MakeCamera("overlay", "");
    auto& manager = Start<CameraManager>();
    EXPECT_EQ(manager.Base(), Main);
    EXPECT_EQ(manager.UI(), Interface);
    manager.AddCamera(overlay); // no stack: nothing

    const Handle<CameraStack> stack = Main->Owner().AddComponent<CameraStack>();
    // The restart lets the manager begin with the stack already on the main camera.
    Stop<CameraManager>();
    Start<CameraManager>();
    manager.AddCamera(overlay);
    // Two additions and one removal must leave one entry. If the second addition were ignored, the
    // stack would end up empty.
    manager.AddCamera(overlay);
    manager.RemoveCamera(overlay);
    EXPECT_THAT(stack->Cameras(), ElementsAre(overlay));
}

constexpr Color k_Crimson{1, 0, 0, 1};

/// Draws a quad that only an overlay sees, under a main camera that clears the screen.
struct Stacking : AppTest
{
    Stacking() : AppTest(Display::Offscreen, {160, 120})
    {
        Main = MakeCamera("main", Camera::k_MainTag);
        Main->GetTransform().SetPosition({0, 0, -10});
        // Masks 1 and 2 share no bit, so nothing is seen by both cameras.
        Main->CullingMask = 1;
        Overlay = MakeCamera("overlay", "");
        Overlay->GetTransform().SetPosition({0, 0, -10});
        Overlay->CullingMask = 2;
        Overlay->Clear = ClearMode::Depth;
        Overlay->Depth = -1; // by depth alone it would draw first, and the main camera would clear it away

        MeshData data;
        data.AddQuad(Vector3(-1, -1, 0), 2.0f * k_Right, 2.0f * k_Up);
        Quad->SetData(data);
        Material->SetKeyword("UNLIT", true);
        Material->Values().Set("_Color", k_Crimson);
    }

    // Gives black when the main camera's clear comes last, and the quad's crimson when the overlay
    // draws after it.
    Color Centre()
    {
        Graphics::Draw({Quad, Material, Matrix4x4(1), 0, 1});
        Step();
        // (80, 60) is the middle of the 160 by 120 screen.
        return ToColor(Graphics::Screenshot().At({80, 60}));
    }

    Handle<Camera> Main;
    Handle<Camera> Overlay;
    // Members are built after the AppTest base and before the constructor's body, so the body can
    // fill in the quad and the material.
    std::shared_ptr<Mesh> Quad = std::make_shared<Mesh>();
    std::shared_ptr<Engine::Material> Material =
        std::make_shared<Engine::Material>(Resources::Load<Shader>("engine/shaders/Surface.glsl"));
};

TEST_F(Stacking, AStackedOverlayDrawsOverTheMainCameraOnce)
{
    Main->Owner().AddComponent<CameraStack>();
    auto& manager = Start<CameraManager>();
    EXPECT_EQ(Centre(), k_Black);

    manager.AddCamera(Overlay);
    manager.AddCamera(Overlay);
    EXPECT_THAT(Camera::RenderOrder(), ElementsAre(Main.Get(), Overlay.Get()));
    EXPECT_EQ(Centre(), k_Crimson);

    // Stacks do not nest: what an overlay's own stack lists draws in its own turn.
    const Handle<Camera> nested = MakeCamera("nested", "");
    nested->Depth = -2;
    Overlay->Owner().AddComponent<CameraStack>()->Add(nested);
    EXPECT_THAT(Camera::RenderOrder(), ElementsAre(nested.Get(), Main.Get(), Overlay.Get()));

    // The overlay was added twice, so it takes two removals to get it off the stack.
    manager.RemoveCamera(Overlay);
    manager.RemoveCamera(Overlay);
    EXPECT_EQ(Centre(), k_Black);
}

TEST_F(Cameras, PutAWorldPointOnTheInterfacePlane)
{
    auto& manager = Start<CameraManager>();
    // The point is 10 ahead of the main camera and so lands at (640, 360, 10) on the screen. The
    // interface camera puts that depth at -10 + 10 = 0.
    const Vector3 ahead = manager.GetUIAnchorPosByWorldPos({0, 0, 10}, true);
    EXPECT_THAT(ahead, IsNear(Vector3(0, 0, 0)));
    EXPECT_THAT(manager.WorldToScreenPoint({0, 0, 10}), IsNear(Vector3(640, 360, 10)));
    EXPECT_THAT(manager.ScreenPointToRay({640, 360, 0}).Direction, IsNear(Vector3(0, 0, 1)));

    // Behind the camera, a point lands left of the screen and mid-height: mirrored, it lies right and below, and is
    // then held to the screen's edges.
    const Vector3 behind = manager.WorldToScreenPoint({100, 0, -10});
    EXPECT_LT(behind.x, 0);
    const Vector3 limited = manager.GetUIAnchorPosByWorldPos({100, 0, -10}, true);
    EXPECT_THAT(limited, IsNear(Interface->ScreenToWorldPoint({1280, 0, -10})));
    // With false the result is not held to the screen, so this point lies beyond the right edge at
    // x = 1280.
    const Vector3 free = manager.GetUIAnchorPosByWorldPos({100, 0, 10}, false);
    EXPECT_GT(free.x, Interface->ScreenToWorldPoint({1280, 360, 10}).x);
}

TEST_F(Cameras, AnchorAtZeroWithoutAnInterfaceCamera)
{
    Interface->Owner().DestroyNow();
    auto& manager = Start<CameraManager>();
    EXPECT_FALSE(manager.UI());
    EXPECT_EQ(manager.GetUIAnchorPosByScreenPos({5, 5, 5}, false), Vector3(0));
    EXPECT_EQ(manager.GetUIAnchorPosByWorldPos({5, 5, 5}, false), Vector3(0));
}

TEST_F(Cameras, AnchorOnThePlaneOfTheInterfacesRootWhileItHasOne)
{
    auto& manager = Start<CameraManager>();
    const Vector3 own = manager.GetUIAnchorPosByScreenPos({320, 180, 10}, false);
    EXPECT_THAT(own, IsNear(Interface->ScreenToWorldPoint({320, 180, 10})));

    auto& ui = Add<TqGame::AOT::UI::UIManager>();
    const auto config = std::make_shared<TqGame::UI::UIConfig>();
    config->RootAsset = CanvasTest::Parse(R"({"components": [{"type": "Canvas"}, {"type": "UIRootDisplay"}]})");
    ui.Initialize(config, CanvasTest::Parse(R"({"name": "Mask", "components": [{"type": "UIDisplay"}]})"));
    Start<TqGame::AOT::UI::UIManager>();
    // The interface camera is orthographic and looks along z, so moving the root to z = 42 changes
    // the depth of the anchor but not its x and y.
    ui.Root()->transform()->SetPosition({0, 0, 42});
    EXPECT_THAT(manager.GetUIAnchorPosByScreenPos({320, 180, 10}, false), IsNear(Vector3(own.x, own.y, 42)));

    Stop<TqGame::AOT::UI::UIManager>();
    EXPECT_THAT(manager.GetUIAnchorPosByScreenPos({320, 180, 10}, false), IsNear(own));
}
