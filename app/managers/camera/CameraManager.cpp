/*
 * Looks up the main camera, the interface camera and the main camera's stack on entry, then
 * answers position and conversion calls. An interface anchor takes two steps: the main camera
 * turns a world point into a screen point, and the interface camera turns that into a world point
 * again, at the depth of the interface root. Where a camera is missing, the anchor calls give a
 * zero vector.
 */
#include "app/managers/camera/CameraManager.h"

#include "app/core/App.h"
#include "app/managers/ui/UIManager.h"
#include "engine/graphics/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "ui/UIRoot.h"

namespace TqGame::AOT::TqCamera
{

using namespace Engine;

void CameraManager::OnEnter()
{
    m_Base = Camera::Main();
    const Handle<SceneObject> tagged = SceneObject::FindWithTag(k_UICameraTag);
    m_UI = tagged ? tagged->GetComponent<Camera>() : nullptr;
    m_BaseCameraData = m_Base ? m_Base->Owner().GetComponent<CameraStack>() : nullptr;
}

void CameraManager::AddCamera(Handle<Camera> camera)
{
    if (m_BaseCameraData)
        m_BaseCameraData->Add(camera);
}

void CameraManager::RemoveCamera(const Handle<Camera>& camera)
{
    if (m_BaseCameraData)
        m_BaseCameraData->Remove(camera);
}

Vector3 CameraManager::MainCameraPosition() const
{
    return Main().GetTransform().Position();
}

Ray CameraManager::ScreenPointToRay(Vector3 pos) const
{
    return Main().ScreenPointToRay(Vector2(pos));
}

Vector3 CameraManager::ScreenToWorldPoint(Vector3 position) const
{
    return Main().ScreenToWorldPoint(position);
}

Vector3 CameraManager::WorldToScreenPoint(Vector3 position) const
{
    return Main().WorldToScreenPoint(position);
}

Vector3 CameraManager::GetUIAnchorPosByWorldPos(Vector3 worldPos, bool limitInScreen) const
{
    if (!m_UI || !m_Base)
        return Vector3(0);
    return GetUIAnchorPosByScreenPos(m_Base->WorldToScreenPoint(worldPos), limitInScreen);
}

Vector3 CameraManager::GetUIAnchorPosByScreenPos(Vector3 screenPos, bool limitInScreen) const
{
    if (!m_UI)
        return Vector3(0);
    Vector3 screen = screenPos;
    // Negative depth means that the point lies behind the camera. Both axes change sign, so with
    // the limit on, (300, 200) becomes (-300, -200) and is clamped to the corner (0, 0).
    if (screen.z < 0)
    {
        screen.x = -screen.x;
        screen.y = -screen.y;
    }
    if (limitInScreen)
    {
        screen.x = std::clamp(screen.x, 0.0f, static_cast<float>(Screen::Width()));
        screen.y = std::clamp(screen.y, 0.0f, static_cast<float>(Screen::Height()));
    }
    const Vector3 anchor = m_UI->ScreenToWorldPoint(screen);
    // Only x and y come from the camera; z is the root's, so that the anchor lies at the depth of
    // the interface. Without a root the camera's own z stays.
    if (const Handle<Transform> root = UIRootRect())
        return {anchor.x, anchor.y, root->Position().z};
    return anchor;
}

Handle<Transform> CameraManager::UIRootRect() const
{
    const UI::UIManager* ui = App::UI();
    if (ui == nullptr || !ui->Root())
        return nullptr;
    return ui->Root()->transform(); // the object of its rectangle
}

} // namespace TqGame::AOT::TqCamera
