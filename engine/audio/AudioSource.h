#pragma once

#include "engine/audio/AudioMixerGroup.h"
#include "engine/scene/Component.h"

#include <span>

namespace Engine
{

class AudioClip;

/// Plays a clip into the mixer, from its object's place. The mixer advances it with the frames' unscaled time, so
/// it keeps time with or without a sound device. Spatial blend 0 is a flat sound; nothing here is three-dimensional.
class AudioSource final : public Component
{
public:
    [[nodiscard]] const std::shared_ptr<AudioClip>& Clip() const { return m_Clip; }

    /// Another clip stops it.
    void SetClip(std::shared_ptr<AudioClip> clip);

    /// Starts the clip from its beginning, at once or after `delay` seconds.
    void Play() { PlayDelayed(0); }
    void PlayDelayed(float delay);
    void Pause();
    void UnPause();
    void Stop();

    /// Started, or waiting for its delay, and not paused.
    [[nodiscard]] bool IsPlaying() const { return m_State == State::Playing || m_State == State::Waiting; }

    /// Seconds into the clip.
    [[nodiscard]] float Time() const;

    /// For the mixer: adds `frames` of its sound into `stereo`, interleaved, and moves on.
    void MixInto(std::span<float> stereo, std::int64_t frames, float gain);

    float Volume = 1; ///< From 0 to 1.
    bool Loop = false;
    std::int32_t Priority = 128;
    float SpatialBlend = 0;
    float MinDistance = 1;
    float MaxDistance = 500;
    std::shared_ptr<AudioMixerGroup> OutputAudioMixerGroup;

private:
    enum class State
    {
        Stopped,
        Waiting,
        Playing,
        Paused
    };

    void OnEnable() override;
    void OnDisable() override;

    std::shared_ptr<AudioClip> m_Clip;
    State m_State = State::Stopped;
    State m_Resumes = State::Stopped; ///< What a paused source goes back to.
    std::int64_t m_Position = 0;      ///< Frames into the clip.
    std::int64_t m_Wait = 0;          ///< Frames before it starts.
};

} // namespace Engine
