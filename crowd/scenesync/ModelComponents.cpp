/*
 * Gives models their behaviour at run time: playing clips by key, looking up named transforms,
 * holding trails back and spinning objects. Stored data comes in through the Read methods, with
 * keyed maps going through ReadMap. TrailHandler keeps state between frames: OnEnable resets the
 * trails and starts a countdown, and the Update that ends it widens the trails and switches
 * everything on.
 */
#include "crowd/scenesync/ModelComponents.h"

#include "engine/core/Time.h"
#include "engine/scene/Template.h"

using namespace Engine;

namespace Brn::Sync
{
namespace
{

const ComponentRegistration<AnimationHandler> k_AnimationHandler;
const ComponentRegistration<ModelSockets> k_ModelSockets;
const ComponentRegistration<TemplateAssetLinker> k_TemplateAssetLinker;
const ComponentRegistration<TrailHandler> k_TrailHandler;
const ComponentRegistration<VitrualCameraCtrl> k_VitrualCameraCtrl;
const ComponentRegistration<Code::Game::Common::RotationObject> k_RotationObject;

// Adds to the map: a name already there is read over, other entries stay, and a missing key
// changes nothing.
template <typename T>
void ReadMap(const Field& owner, std::string_view key, StringMap<T>& map)
{
    if (const std::optional<Field> field = owner.Find(key))
    {
        for (const auto& [name, value] : field->Members())
            ReadValue(value, map[name]);
    }
}

// The JSON key is the name of the type itself. A failed attempt leaves the link null, so attempts
// must stop at the first success.
template <typename T>
bool ReadLink(const Field& field, std::shared_ptr<Asset>& link)
{
    link = field.ValueOr<std::shared_ptr<T>>(TypeOf<T>().Name(), nullptr);
    return link != nullptr;
}

} // namespace

float AnimationHandler::PlayAnimation(std::string_view key)
{
    const auto stored = DictAllClips.find(key);
    if (stored == DictAllClips.end() || !stored->second)
        return 0;
    Animation& animation = TargetAnimation();
    // The stored clip supplies only its name. What plays, and whose length is returned, is the
    // Animation's own clip of that name. On failure the current clip is left alone.
    const std::shared_ptr<AnimationClip> clip = animation.GetClip(stored->second->Name());
    if (!clip)
        return 0;
    // Play takes no clip, so the choice has to be made before it.
    animation.Clip = clip;
    animation.Play();
    return clip->Length;
}

void AnimationHandler::Stop()
{
    Animation& animation = TargetAnimation();
    animation.Stop();
    animation.Clip = nullptr;
}

void AnimationHandler::Read(const Field& field)
{
    ReadMap(field, "DictAllClips", DictAllClips);
}

Animation& AnimationHandler::TargetAnimation() const
{
    return Deref(Owner().GetComponent<Animation>(), "animation");
}

ModelSockets::Socket ModelSockets::GetValue(std::string_view keyName) const
{
    const auto found = Sockets.find(keyName);
    // The empty name is tested here too, because Read fills the map without going through
    // SetValue.
    return keyName.empty() || found == Sockets.end() ? nullptr : found->second;
}

void ModelSockets::SetValue(const std::string& keyName, Socket value)
{
    if (!keyName.empty() && value)
        Sockets[keyName] = value;
}

void ModelSockets::AutoFind()
{
    // A later match overwrites an earlier one. Where nothing matches, a socket stored before is
    // kept.
    for (const Socket node : Owner().GetComponentsInChildren<Transform>())
    {
        if (node->Name() == "effect_point")
            SetValue("Attack", node);
        else if (node->Name() == "Root")
            SetValue("Root", node);
    }
}

void ModelSockets::Read(const Field& field)
{
    ReadMap(field, "Sockets", Sockets);
}

void AssetLinker::Read(const Field& field)
{
    // The chain ends at the first type found, which keeps the following attempts from resetting
    // LinkAsset to null.
    const bool isLinked = ReadLink<Template>(field, LinkAsset) || ReadLink<Material>(field, LinkAsset) ||
                          ReadLink<Mesh>(field, LinkAsset) || ReadLink<Texture>(field, LinkAsset);
    // A stored Type wins over the asset's name. The name is only asked for when there is an asset.
    Type = field.ValueOr("Type", isLinked ? LinkAsset->Name() : std::string());
}

void TemplateAssetLinker::Read(const Field& field)
{
    field.Read("LinkAssets", LinkAssets);
}

void TrailHandler::Read(const Field& field)
{
    field.Read("trailRenders", trailRenders);
    field.Read("trailParticals", trailParticals);
    field.Read("enableTime", enableTime);
    field.Read("time", time);
}

void TrailHandler::OnEnable()
{
    // A stored width of at most the scale is taken to have been widened already.
    const bool isFirst = !std::exchange(m_WasEnabledBefore, true);
    const float scale = GetTransform().LocalScale().x;
    for (const Handle<TrailRenderer> trail : trailRenders)
    {
        if (!trail)
            continue;
        trail->Clear();
        // Undoes a widening already present in the stored width, which Update will apply again.
        // With scale 2, a width of 0.5 becomes 0.25 here and 0.5 once switched on, while a width
        // of 3 is kept and becomes 6.
        if (isFirst && trail->WidthMultiplier <= scale && scale != 0)
            trail->WidthMultiplier /= scale;
    }
    // Restores from the back, so that a trail listed twice ends at its first width. With width 1
    // and scale 2 the entries are 1 and 2, and undoing them gives 2, then 1.
    for (; !m_UnscaledWidths.empty(); m_UnscaledWidths.pop_back())
    {
        if (const auto& [trail, width] = m_UnscaledWidths.back(); trail)
            trail->WidthMultiplier = width;
    }
    SetEmitting(false);
    time = enableTime;
}

void TrailHandler::Update()
{
    // Makes the switch happen once per enabling, since time stays at or below 0 afterwards. It
    // takes a positive enableTime to get there.
    if (time <= 0)
        return;
    time -= Time::Delta();
    if (time > 0)
        return;

    for (const Handle<TrailRenderer> trail : trailRenders)
    {
        if (!trail)
            continue;
        // The width is noted before it is changed, for OnEnable to put back.
        m_UnscaledWidths.emplace_back(trail, trail->WidthMultiplier);
        trail->WidthMultiplier *= GetTransform().LocalScale().x;
    }
    SetEmitting(true);
}

void TrailHandler::SetEmitting(bool emitting) const
{
    for (const Handle<TrailRenderer> trail : trailRenders)
    {
        if (!trail)
            continue;
        trail->Emitting = emitting;
        // Trails are disabled as a whole, while particles below are only told whether to emit.
        trail->SetEnabled(emitting);
    }
    for (const Handle<ParticleEmitter> particles : trailParticals)
    {
        if (particles)
            particles->Emitting = emitting;
    }
}

void VitrualCameraCtrl::Read(const Field& field)
{
    field.Read("Follow", Follow);
    field.Read("Target", Target);
}

} // namespace Brn::Sync

void Brn::Code::Game::Common::RotationObject::Update()
{
    Transform& transform = GetTransform();
    // Multiplying on the right turns about the object's own axis. At 50 degrees a second, a frame
    // of 0.02 seconds adds 1 degree. Normalising keeps rounding errors from building up over many
    // frames.
    transform.SetLocalRotation(
        glm::normalize(transform.LocalRotation() * FromEuler(k_Up * rotationSpeed * Time::Delta())));
}
