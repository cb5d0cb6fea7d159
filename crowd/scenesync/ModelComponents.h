#pragma once

#include "engine/animation/Animation.h"
#include "engine/core/Text.h"
#include "engine/effects/Emitters.h"
#include "engine/scene/Transform.h"

// Small behaviours of the models on a map. Their JSON fields have the names of their members.
namespace Brn::Sync
{

/// Plays, by key, the clips of the Animation beside it.
class AnimationHandler final : public Engine::Component
{
public:
    /// The clip's length; 0 for an unknown key, or when the Animation has no clip of that clip's name.
    float PlayAnimation(std::string_view key);
    void Stop();

    void Read(const Engine::Field& field) override;

    Engine::StringMap<std::shared_ptr<Engine::AnimationClip>> DictAllClips;

private:
    [[nodiscard]] Engine::Animation& TargetAnimation() const;
};

/// Named places on a model.
class ModelSockets final : public Engine::Component
{
public:
    using Socket = Engine::Handle<Engine::Transform>;

    /// Null for an empty or unknown name.
    [[nodiscard]] Socket GetValue(std::string_view keyName) const;
    [[nodiscard]] Socket operator[](std::string_view keyName) const { return GetValue(keyName); }

    /// An empty name or an absent transform stores nothing.
    void SetValue(const std::string& keyName, Socket value);

    /// For authoring: among its active descendants, takes the last "effect_point" as "Attack" and the last "Root".
    void AutoFind();

    void Read(const Engine::Field& field) override;

    Engine::StringMap<Socket> Sockets;
};

struct AssetLinker
{
    AssetLinker() = default;
    AssetLinker(std::string type, std::shared_ptr<Engine::Asset> obj) : Type(std::move(type)), LinkAsset(std::move(obj))
    {
    }

    /// Its type is the asset's name.
    explicit AssetLinker(const std::shared_ptr<Engine::Asset>& obj) : AssetLinker(Engine::Deref(obj).Name(), obj) {}

    /// The asset's field says what it is: "Template", "Material", "Mesh" or "Texture".
    void Read(const Engine::Field& field);

    std::string Type;
    std::shared_ptr<Engine::Asset> LinkAsset;
};

/// Keeps assets loaded together with a template.
class TemplateAssetLinker final : public Engine::Component
{
public:
    void Read(const Engine::Field& field) override;

    std::vector<AssetLinker> LinkAssets;
};

/// Holds trails and particles back for a moment after it is enabled, so that a pooled object does not draw a streak
/// from where it last was. It also widens the trails by the object's scale.
class TrailHandler final : public Engine::Component
{
public:
    void Read(const Engine::Field& field) override;

    std::vector<Engine::Handle<Engine::TrailRenderer>> trailRenders;
    std::vector<Engine::Handle<Engine::ParticleEmitter>> trailParticals;
    float enableTime = 0.01f;
    float time = 0.01f; ///< Left until they are switched on.

private:
    void OnEnable() override;
    void Update() override;
    void SetEmitting(bool emitting) const;

    bool m_WasEnabledBefore = false;
    std::vector<std::pair<Engine::Handle<Engine::TrailRenderer>, float>> m_UnscaledWidths; ///< While they are widened.
};

/// What a camera follows and looks at.
class VitrualCameraCtrl final : public Engine::Component
{
public:
    void Read(const Engine::Field& field) override;

    Engine::Handle<Engine::Transform> Follow;
    Engine::Handle<Engine::Transform> Target;
};

} // namespace Brn::Sync

namespace Brn::Code::Game::Common
{

/// Spins around its own up axis.
class RotationObject final : public Engine::Component
{
public:
    static inline float rotationSpeed = 50; ///< Degrees a second, for all of them.

private:
    void Update() override;
};

} // namespace Brn::Code::Game::Common
