/*
 * Registers the camera rig's component, reads its pivots and virtual cameras from JSON, and looks
 * those cameras up by name.
 */
#include "battle/camera/BrnCameraRoot.h"

#include "engine/scene/Template.h"

using namespace Engine;

namespace Brn::Core::CameraCtrl
{
namespace
{

const ComponentRegistration<BrnCameraRoot> k_BrnCameraRoot;

} // namespace

Handle<Transform> BrnCameraRoot::FindVirtualCameraBase(std::string_view name) const
{
    const auto found = DictCameraBase.find(name);
    // The empty name gives null even if the map has an entry under it.
    return !name.empty() && found != DictCameraBase.end() ? found->second : nullptr;
}

void BrnCameraRoot::Read(const Field& field)
{
    field.Read("CenterPivot", CenterPivot);
    field.Read("FollowTarget", FollowTarget);
    field.Read("LookAtTarget", LookAtTarget);
    if (const std::optional<Field> cameras = field.Find("DictCameraBase"))
    {
        for (const auto& [name, camera] : cameras->Members())
            ReadValue(camera, DictCameraBase[name]);
    }
}

} // namespace Brn::Core::CameraCtrl
