#pragma once

#include "engine/core/Text.h"
#include "engine/scene/Transform.h"

namespace Brn::Core::CameraCtrl
{

/// The root of the battle's camera rig: its pivots, and its virtual cameras by name. In JSON, a field has the name of
/// its member, and a virtual camera is the id of an object whose pose the scripts have the real camera take.
class BrnCameraRoot final : public Engine::Component
{
public:
    /// Null for an empty or unknown name.
    [[nodiscard]] Engine::Handle<Engine::Transform> FindVirtualCameraBase(std::string_view name) const;

    void Read(const Engine::Field& field) override;

    Engine::Handle<Engine::Transform> CenterPivot;
    Engine::Handle<Engine::Transform> FollowTarget;
    Engine::Handle<Engine::Transform> LookAtTarget;
    Engine::StringMap<Engine::Handle<Engine::Transform>> DictCameraBase;
};

} // namespace Brn::Core::CameraCtrl
