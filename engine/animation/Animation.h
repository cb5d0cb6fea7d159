#pragma once

#include "engine/assets/Asset.h"
#include "engine/scene/Component.h"

namespace Engine
{

/// A named stretch of animation. Its JSON has "length" and optionally "name" and "loop".
class AnimationClip final : public Asset
{
public:
    explicit AnimationClip(float length) : Asset(TypeOf<AnimationClip>()), Length(length) {}
    [[nodiscard]] static std::shared_ptr<AnimationClip> Read(const Field& field);
    [[nodiscard]] std::size_t ByteSize() const override { return sizeof *this; }

    float Length; ///< In seconds.
    bool Loop = false;
};

/// Keeps the time of one of its clips. It poses nothing itself: whoever draws the object reads the clip and the time.
class Animation final : public Component
{
public:
    /// The first of that name, or null.
    [[nodiscard]] std::shared_ptr<AnimationClip> GetClip(std::string_view name) const;

    /// Starts the current clip, if there is one, from its beginning.
    void Play();
    void Stop();
    [[nodiscard]] bool IsPlaying() const { return m_IsPlaying; }
    [[nodiscard]] float ClipTime() const { return m_Time; }

    void Read(const Field& field) override;

    std::vector<std::shared_ptr<AnimationClip>> Clips;
    std::shared_ptr<AnimationClip> Clip; ///< The current one.

private:
    void Update() override;

    bool m_IsPlaying = false;
    float m_Time = 0;
};

/// Holds the clip that a state machine of the scripts is in. Like Animation, it poses nothing itself.
class Animator final : public Component
{
public:
    void Read(const Field& field) override;

    std::shared_ptr<AnimationClip> CurrentState;
};

} // namespace Engine
