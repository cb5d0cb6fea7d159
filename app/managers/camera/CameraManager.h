#pragma once

#include "app/core/ManagerBase.h"
#include "engine/graphics/Camera.h"

namespace TqGame::AOT::TqCamera
{

/// Knows the scene's main camera and the interface's, stacks overlay cameras on the main one, and converts between
/// world, screen and interface positions. The cameras are found again at every start.
class CameraManager final : public ManagerBase
{
public:
    static constexpr std::string_view k_UICameraTag = "UICamera";

    [[nodiscard]] const Engine::Handle<Engine::Camera>& Base() const { return m_Base; }
    [[nodiscard]] const Engine::Handle<Engine::Camera>& UI() const { return m_UI; }

    /// Both do nothing when the main camera has no stack. A camera may be added twice; removing takes one entry.
    void AddCamera(Engine::Handle<Engine::Camera> camera);
    void RemoveCamera(const Engine::Handle<Engine::Camera>& camera);

    /// These need the main camera.
    [[nodiscard]] Engine::Vector3 MainCameraPosition() const;
    [[nodiscard]] Engine::Ray ScreenPointToRay(Engine::Vector3 pos) const;
    [[nodiscard]] Engine::Vector3 ScreenToWorldPoint(Engine::Vector3 position) const;
    [[nodiscard]] Engine::Vector3 WorldToScreenPoint(Engine::Vector3 position) const;

    /// Where a world point shows on the interface's plane: a point behind the camera is mirrored, and with
    /// `limitInScreen` held to the screen. Zero without the two cameras.
    [[nodiscard]] Engine::Vector3 GetUIAnchorPosByWorldPos(Engine::Vector3 worldPos, bool limitInScreen) const;
    [[nodiscard]] Engine::Vector3 GetUIAnchorPosByScreenPos(Engine::Vector3 screenPos, bool limitInScreen) const;

private:
    void OnEnter() override;

    [[nodiscard]] Engine::Camera& Main() const { return Engine::Deref(m_Base.Get(), "main camera"); }

    /// The interface's root, while the UI manager has one.
    [[nodiscard]] Engine::Handle<Engine::Transform> UIRootRect() const;

    Engine::Handle<Engine::Camera> m_Base;
    Engine::Handle<Engine::Camera> m_UI;
    Engine::Handle<Engine::CameraStack> m_BaseCameraData;
};

} // namespace TqGame::AOT::TqCamera
