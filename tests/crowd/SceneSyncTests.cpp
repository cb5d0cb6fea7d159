/*
 * Checks how scene lighting is blended, recorded and put back, and how the components of a map or
 * a model behave once they are instantiated. JSON texts passed to Load are written to the test's
 * own folder and read back through a FolderSource, so parsing is exercised together with
 * behaviour. Lighting is global state, so a test sets or applies the values it later compares.
 * Step advances frames, which components need before their start-up work shows. The base fixture
 * asks for no display, while a derived one renders offscreen and judges the blend by pixel
 * colours.
 */
#include "crowd/scenesync/MapData.h"
#include "crowd/scenesync/ModelComponents.h"
#include "crowd/scenesync/SceneSettings.h"
#include "engine/graphics/Camera.h"
#include "tests/support/EngineTest.h"
#include "tests/support/MathMatchers.h"

namespace
{

using namespace Engine;
using namespace Testing;
using namespace Brn::Sync;

// The base class is built first, so Folder() is already usable in the initialiser of Assets and in
// the constructor body. The size passed on is 32 by 32, which makes pixel 16, 16 the middle when a
// display is asked for.
struct SceneSyncTest : EngineTest
{
    explicit SceneSyncTest(Display output = Display::None) : EngineTest(output, {32, 32})
    {
        // The tests look this one-texel white picture up or compare references to it and do not
        // draw it, so its size and colour carry no meaning.
        Folder().Write("dot.png", AsText(Bitmap{Int2(1), {Color32(255)}}.EncodePng()));
    }

    // Each text gets the next number as its file name, 1, then 2 and so on, so a second text in
    // the same test cannot be mistaken for an asset already loaded under the first name.
    template <typename T>
    std::shared_ptr<T> Load(std::string_view json)
    {
        const std::string name = std::to_string(++Files);
        Folder().Write(name, json);
        return Assets->Load<T>(name);
    }

    // The text must describe a Template. Ids inside it, such as wall or self, let a component's
    // field refer to an object of the same text.
    Handle<SceneObject> Make(std::string_view json) { return Load<Template>(json)->Instantiate(); }

    std::shared_ptr<AssetSource> Assets = std::make_shared<FolderSource>(Folder().Path());
    int Files = 0;
};

// Three rules meet in one Lerp. Numbers run on past the ends, colours stop at the ends, and values
// that cannot be blended are taken from b only when progress is above one half.
TEST_F(SceneSyncTest, RenderSettingsExtrapolateNumbersClampColoursAndSwitchAboveTheMiddle)
{
    SceneRenderSettingData a, b;
    a.fogDensity = 1, b.fogDensity = 3;
    a.fogColor = k_Black, b.fogColor = k_White;
    a.reflectionBounces = -3, b.reflectionBounces = -4;
    b.fog = true;
    // A single differing entry is enough to show that at 0.5 the probe is still taken whole from a
    // and not mixed.
    b.ambientProbe[26] = 1;

    const SceneRenderSettingData middle = a.Lerp(b, 0.5f);
    EXPECT_EQ(middle.fogColor, Color(0.5f, 0.5f, 0.5f, 1));
    // Halfway between -3 and -4 is -3.5, and the whole number is cut towards zero. Rounding down
    // would give -4, which is why the test uses negative values.
    EXPECT_EQ(middle.reflectionBounces, -3);
    EXPECT_TRUE(!middle.fog && middle.ambientProbe == a.ambientProbe);

    // At progress 2 the density is 1 + 2 * (3 - 1) = 5 and the bounces are -3 + 2 * (-1) = -5,
    // while the colour stays at b's white.
    const SceneRenderSettingData beyond = a.Lerp(b, 2);
    EXPECT_EQ(beyond.fogDensity, 5);
    EXPECT_EQ(beyond.reflectionBounces, -5);
    EXPECT_TRUE(beyond.fog && beyond.fogColor == k_White);
}

// Light records differ from render settings in two ways: progress outside 0 to 1 is limited for
// numbers too, and unblendable values already come from b at exactly 0.5.
TEST_F(SceneSyncTest, LightsClampEverythingTurnTheShortWayAndSwitchAtTheMiddle)
{
    LightRecordData a, b;
    // From 350 to 10 degrees the short way passes through 0, so the middle faces forward.
    // Averaging the angles would give 180 and face backward.
    a.rotation = FromEuler({0, 350, 0}), b.rotation = FromEuler({0, 10, 0});
    a.shadowCustomResolution = 3, b.shadowCustomResolution = 4;
    // A mask is a set of bits, so a number halfway between these two would select unrelated
    // layers. The middle must therefore equal b's mask exactly.
    a.cullingMask = 1, b.cullingMask = 0x7FFFFFF1;
    b.position = k_Up;
    b.intensity = 3;
    b.type = LightType::Point;

    const LightRecordData middle = a.Lerp(b, 0.5f);
    EXPECT_THAT(middle.rotation * k_Forward, IsNear(k_Forward));
    EXPECT_EQ(middle.position, k_Up * 0.5f);
    // The intensity of a is left at its default, and the expected middle of 2 implies that this
    // default is 1, as (1 + 3) / 2 = 2.
    EXPECT_EQ(middle.intensity, 2);
    EXPECT_EQ(middle.shadowCustomResolution, 3);
    EXPECT_TRUE(middle.cullingMask == b.cullingMask && middle.type == b.type);
    EXPECT_TRUE(a.Lerp(b, -1) == a);
    EXPECT_EQ(a.Lerp(b, 2).intensity, 3);
}

// The round trip goes from the live scene to a record, to JSON, to a loaded asset and back to the
// live scene. The scene is reset in between, so equality at the end can't come from values that
// were simply left in place.
TEST_F(SceneSyncTest, ASnapshotThatIsRecordedStoredLoadedAndAppliedGivesTheSameSettings)
{
    const std::shared_ptr<Texture> dot = Assets->Load<Texture>("dot.png");
    const Handle<Light> sun = SceneObject::Create("Sun")->AddComponent<Light>();
    sun->GetTransform().SetPosition({1, 2, 3});
    sun->GetTransform().SetRotation(FromEuler({50, -30, 10}));
    const Vector3 direction = sun->GetTransform().Forward();
    // The expected copy is taken here, before the cull distances are set below, so it does not
    // contain them. They are checked separately at the end. One third has no short decimal form,
    // so the file must keep full float precision for the equality to hold.
    const LightProperties light =
        sun->Properties = {.type = LightType::Spot,
                           .color = {0.1f, 0.2f, 0.3f, 1},
                           .intensity = 1.0f / 3,
                           .shadowMatrixOverride = TRS(k_Up, FromEuler({1, 2, 3}), Vector3(2)),
                           .bakingOutput = {.isBaked = true},
                           .cookie = dot};
    sun->Properties.layerShadowCullDistances = std::make_shared<std::vector<float>>(2, 7.0f);
    const RenderSettings settings = Lighting::Settings() = {.fog = true,
                                                            .fogMode = FogMode::Exponential,
                                                            .sun = sun,
                                                            .ambientProbe = {0.7f, 0.9f},
                                                            .customReflectionTexture = dot,
                                                            .reflectionBounces = 4};

    EnvironmentDataLerpAsset recorded;
    recorded.RenderSettingData.Record();
    recorded.LightRecordDataArray.emplace_back().Record(sun);
    // The callback decides how a referenced asset is written. Adding the extension turns the
    // texture's name into the file name that the folder holds, so loading can find it again.
    const std::string file = recorded.ToJson([](const Asset& asset) { return asset.Name() + ".png"; });
    // Applying default records overwrites both the light and the global settings.
    LightRecordData().Apply(sun);
    SceneRenderSettingData().Apply();

    const auto loaded = Load<EnvironmentDataLerpAsset>(file);
    loaded->RenderSettingData.Apply();
    loaded->LightRecordDataArray.at(0).Apply(sun);
    // A missing light must be accepted without an error.
    loaded->LightRecordDataArray.at(0).Apply(nullptr);
    EXPECT_TRUE(Lighting::Settings() == settings);
    // The distances sit behind a shared pointer, and two shared pointers are equal only if they
    // point to the same object. The exchange therefore checks the loaded numbers and clears the
    // pointer, so that the next line can compare the rest with the earlier copy.
    EXPECT_THAT(*std::exchange(sun->Properties.layerShadowCullDistances, nullptr), ElementsAre(7, 7));
    EXPECT_TRUE(sun->Properties == light);
    EXPECT_EQ(sun->GetTransform().Position(), Vector3(1, 2, 3));
    EXPECT_THAT(sun->GetTransform().Forward(), IsNear(direction));
}

// Graphics::Screenshot needs something rendered, hence the offscreen display.
struct DrawnSceneSyncTest : SceneSyncTest
{
    DrawnSceneSyncTest() : SceneSyncTest(Display::Offscreen) {}
};

TEST_F(DrawnSceneSyncTest, TheSamplesDayFadesIntoABlueNightOnTheScreen)
{
    const auto content = std::make_shared<FolderSource>(ENVIRONMENTS);
    const auto day = content->Load<EnvironmentDataLerpAsset>("day.json");
    const auto night = content->Load<EnvironmentDataLerpAsset>("night.json");
    const Handle<Light> sun = SceneObject::Create("Sun")->AddComponent<Light>();
    // The camera sits one unit above the ground and is turned 90 degrees about x, so it looks
    // straight down and the middle pixel shows the plane.
    Make(R"({ "position": [0, 1, 0], "rotation": [90, 0, 0], "components": [{ "type": "Camera" }] })");
    Make(R"({ "components": [{ "type": "MeshFilter", "mesh": { "primitive": "Plane" } }, { "type": "MeshRenderer",
        "materials": [{ "shader": "builtin:engine/shaders/Surface.glsl", "values": { "_Color": "#c0c0c0" } }] }] })");

    // Settings and light are both blended from the untouched day and night records, so the calls
    // do not build on each other. The frame has to be stepped before the screenshot, or the
    // picture would still show the previous lighting.
    const auto groundAt = [&](float progress) {
        day->RenderSettingData.Lerp(night->RenderSettingData, progress).Apply();
        day->LightRecordDataArray[0].Lerp(night->LightRecordDataArray[0], progress).Apply(sun);
        Step();
        return ToColor(Graphics::Screenshot().At({16, 16}));
    };
    const Color noon = groundAt(0), dusk = groundAt(0.5f), midnight = groundAt(1);
    // The margins compare the three pictures with one another instead of with fixed colours, so
    // the sample files can be tuned a little without breaking the test.
    EXPECT_GT(noon.r, dusk.r + 0.15f);
    EXPECT_GT(dusk.r, midnight.r + 0.15f);
    EXPECT_GT(midnight.b, midnight.r + 0.1f);
}

// Start-up copies the component's data into the global lighting, and GetCurrentSetting then
// refills the component from the scene. The null TargetRender in the list must not stop the
// start-up.
TEST_F(SceneSyncTest, AScenesLightingIsPutInForceAtStartAndCanBeRecordedAgain)
{
    const Handle<SceneObject> map = Make(R"({ "components": [
        { "type": "ReflectionProbe" }, { "type": "ReflectionProbeSetting", "BakedTexture": "dot.png" },
        { "type": "SceneLightingSetting", "RenderData": { "fog": true, "sun": "sun" }, "lightmapsMode": "Directional",
          "lightMaps": [{}, { "lightmapDir": "dot.png" }],
          "lightMapRenders": [{ "TargetRender": null }, { "TargetRender": "wall", "lightmapIndex": 1 }] }],
        "children": [
            { "id": "sun", "components": [{ "type": "Light" }, { "type": "MeshRenderer" }] },
            { "tag": "BakedLightMap", "children": [{ "id": "wall", "components": [{ "type": "MeshRenderer" }] },
                                                   { "active": false, "components": [{ "type": "MeshRenderer" }] }] }] })");
    Step();
    EXPECT_TRUE(Lighting::Settings().fog && Lighting::Settings().sun);
    EXPECT_TRUE(Lighting::Lightmaps().Lightmaps.at(1).Directions);
    EXPECT_TRUE(map->GetComponent<ReflectionProbe>()->BakedTexture);

    const Handle<SceneLightingSetting> setting = map->GetComponent<SceneLightingSetting>();
    setting->GetCurrentSetting();
    // Three renderers exist but one is expected: the one on the sun is not under the BakedLightMap
    // tag, and the third belongs to an inactive object.
    ASSERT_THAT(setting->lightMapRenders, SizeIs(1));
    EXPECT_EQ(setting->lightMapRenders[0].lightmapIndex, 1);

    // Without a list of maps, SetLightmapSettings still changes the mode but leaves the two
    // lightmaps already in force.
    setting->lightMaps.reset();
    setting->lightmapsMode = LightmapsMode::NonDirectional;
    setting->SetLightmapSettings();
    EXPECT_EQ(Lighting::Lightmaps().Mode, LightmapsMode::NonDirectional);
    EXPECT_THAT(Lighting::Lightmaps().Lightmaps, SizeIs(2));
}

// The weights are not limited: at progress 1.5 day gets -0.5 and night 1.5. A volume's object is
// active only for a weight above zero, so day is off at 1 and beyond, and night is off at 0.
TEST_F(SceneSyncTest, AVolumeIsActiveWhileItHasWeight)
{
    const auto setting = Make(R"({
        "components": [{ "type": "SceneGlobalVolumeSetting", "DaytimeVolume": "day", "NighttimeVolume": "night" }],
        "children": [{ "id": "day", "components": [{ "type": "Volume" }] }, { "id": "night", "components": [{ "type": "Volume" }] }] })")
                             ->GetComponent<SceneGlobalVolumeSetting>();
    for (const auto& [progress, day, night] :
         {std::tuple(0.0f, true, false), {0.25f, true, true}, {1.0f, false, true}, {1.5f, false, true}})
    {
        setting->SetTimeProgress(progress);
        EXPECT_EQ(Vector2(setting->DaytimeVolume->Weight, setting->NighttimeVolume->Weight),
                  Vector2(1 - progress, progress));
        EXPECT_EQ(setting->DaytimeVolume->Owner().ActiveSelf(), day);
        EXPECT_EQ(setting->NighttimeVolume->Owner().ActiveSelf(), night);
    }
}

// A stored width of 3 on an object scaled by 2 shows as 6, while a stored width of 1 stays 1.
// Repeating the round shows that 6 isn't scaled again to 12.
TEST_F(SceneSyncTest, TrailsStartLateAndKeepTheirWidthHoweverOftenTheyAreEnabled)
{
    for (const auto& [stored, shown] : {std::pair(3.0f, 6.0f), std::pair(1.0f, 1.0f)})
    {
        const Handle<SceneObject> object = Make(Format(R"({{ "id": "self", "scale": [2, 2, 2], "components": [
            {{ "type": "TrailRenderer", "widthMultiplier": {0} }}, {{ "type": "ParticleEmitter" }},
            {{ "type": "TrailHandler", "trailRenders": ["self", null], "trailParticals": ["self"] }}] }})",
                                                       stored));
        const Handle<TrailRenderer> trail = object->GetComponent<TrailRenderer>();
        const Handle<ParticleEmitter> particles = object->GetComponent<ParticleEmitter>();
        for (int round = 0; round < 3; ++round)
        {
            object->SetActive(false); // enabled again before the trail was ever switched on
            object->SetActive(true);
            // After one frame of 6 ms nothing may be emitting yet; two more frames bring the total
            // to 18 ms, by which time trail and particles must both be on.
            Step(1, 0.006f);
            EXPECT_FALSE(trail->Emitting || trail->Enabled() || particles->Emitting || !trail->Points().empty());
            Step(2, 0.006f);
            EXPECT_TRUE(trail->Emitting && trail->Enabled() && particles->Emitting && !trail->Points().empty());
            EXPECT_EQ(trail->WidthMultiplier, shown);
        }
    }
}

TEST_F(SceneSyncTest, AModelPlaysClipsByKeyFindsItsSocketsAndSpins)
{
    const Handle<SceneObject> model = Make(R"({ "components": [
        { "type": "RotationObject" }, { "type": "ModelSockets" },
        { "type": "TemplateAssetLinker", "LinkAssets": [{ "Texture": "dot.png" }] },
        { "type": "Animation", "clips": [{ "name": "swing", "length": 2 }] },
        { "type": "AnimationHandler", "DictAllClips": { "hit": { "name": "swing", "length": 9 }, "fly": { "name": "flap", "length": 1 } } }],
        "children": [{ "name": "Root", "children": [{ "name": "effect_point" }] }, { "name": "Root", "active": false }] })");
    const Handle<AnimationHandler> handler = model->GetComponent<AnimationHandler>();
    const Handle<Animation> animation = model->GetComponent<Animation>();
    // Either miss gives a length of 0: fly names a clip that the Animation lacks, and swim is no
    // key at all.
    EXPECT_EQ(handler->PlayAnimation("fly") + handler->PlayAnimation("swim"), 0);
    EXPECT_FALSE(animation->IsPlaying());
    // The result is the length of the Animation's own clip, 2, not the 9 stored beside the key.
    EXPECT_EQ(handler->PlayAnimation("hit"), 2);
    // 1.8 seconds is still inside the clip of 2, and it is also the time in which the model turns
    // a quarter, from forward to right, or 50 degrees a second.
    Step(1, 1.8f);
    EXPECT_TRUE(animation->IsPlaying());
    handler->Stop();
    EXPECT_FALSE(animation->IsPlaying() || animation->Clip);
    EXPECT_THAT(model->GetTransform().Forward(), IsNear(k_Right));

    ModelSockets& sockets = *model->GetComponent<ModelSockets>();
    sockets.AutoFind();
    // Neither a null target nor an empty name may change the table, so the two sockets found by
    // AutoFind remain.
    sockets.SetValue("Root", nullptr);
    sockets.SetValue("", model->GetTransform());
    EXPECT_THAT(sockets.Sockets, SizeIs(2));
    EXPECT_EQ(sockets["Attack"]->Parent(), sockets["Root"]);
    // The JSON gives only the texture, so the type is filled in from the texture's name.
    EXPECT_EQ(model->GetComponent<TemplateAssetLinker>()->LinkAssets.at(0).Type, "dot");
}

// An unknown field is an error rather than being skipped, and the message carries the full path,
// so a typing mistake inside a nested area can be located.
TEST_F(SceneSyncTest, AMapDescriptorIsReadWithItsPosesAndRejectsAMisspeltField)
{
    const auto map =
        Load<BrennarMapData>(R"({ "MapId": 7, "MapSize": [4, 5, 6], "ShopArea": { "Position": [1, 2, 3] } })");
    EXPECT_EQ(map->MapSize, Int3(4, 5, 6));
    EXPECT_EQ(map->ShopArea.Position, Vector3(1, 2, 3));
    EXPECT_THAT([&] { Load<BrennarMapData>(R"({ "HeroArea": { "Size": 1 } })"); },
                ThrowsWith<InvalidDataException>("HeroArea.Size"));
}

} // namespace
