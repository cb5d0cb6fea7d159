#include "app/managers/camera/CameraManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "tests/app/support/AppTest.h"
#include "tests/support/MathMatchers.h"

using namespace Engine;
using namespace Testing;
using namespace TqGame::AOT::TqCamera;

namespace
{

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
    Stop<CameraManager>();
    Start<CameraManager>();
    manager.AddCamera(overlay);
    manager.AddCamera(overlay);
    manager.RemoveCamera(overlay);
    EXPECT_THAT(stack->Cameras(), ElementsAre(overlay));
}

TEST_F(Cameras, PutAWorldPointOnTheInterfacePlane)
{
    auto& manager = Start<CameraManager>();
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
