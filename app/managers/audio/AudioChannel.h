#pragma once

#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Delegate.h"
#include "engine/core/Handle.h"

namespace Engine
{
class AudioClip;
class Transform;
} // namespace Engine

namespace TqGame::AOT::Audio
{

class GAudio;

enum class AudioChannelType : std::int32_t
{
    BGM = 0,
    Sound = 1,
    UI = 2
};

enum class AudioChannelStatus : std::int32_t
{
    Idle = 0, ///< In its pool.
    Ready = 1,
    Playing = 2,
    Pausing = 3,
    Success = 4,
    Failed = 5
};

/// One playing clip on a pooled audio source, advanced by its system once a frame in unscaled time. A channel that a
/// script still holds after its release is idle until the pool hands it out again: then touching it does nothing.
class AudioChannel
{
public:
    explicit AudioChannel(GAudio* owner) : m_GAudio(owner) {}
    virtual ~AudioChannel() = default;
    AudioChannel(const AudioChannel&) = delete;
    AudioChannel& operator=(const AudioChannel&) = delete;

    [[nodiscard]] virtual AudioChannelType Type() const = 0;

    /// The volume that its source should have.
    [[nodiscard]] virtual float SourceVolume() const = 0;

    /// Taken from the pool: a source if it has none, then Ready.
    virtual void Init();

    /// Given back to the pool. Ignoring pauses, the group and the volume stay.
    virtual void Reset();

    [[nodiscard]] AudioChannelStatus Status() const { return m_Status; }
    [[nodiscard]] const Engine::Handle<Engine::AudioSource>& Source() const { return m_Source; }
    [[nodiscard]] float SingleVolume() const { return m_SingleVolume; }
    /// Null once its system has gone; the channel is then idle for good.
    [[nodiscard]] GAudio* System() const { return m_GAudio; }

    /// Ready, Playing or Pausing.
    [[nodiscard]] bool IsLive() const;

    /// From Ready only.
    void Play();
    void Pause() { SetOwnPause(true); }
    void UnPause() { SetOwnPause(false); }

    /// Fails a live channel, which is released at the next tick without its callback.
    void Stop();

    /// The same clip again changes nothing.
    void SetClip(std::shared_ptr<Engine::AudioClip> clip);
    void SetVolume(float volume);

    /// For the setters of the extensions. They take effect at the start; a channel that is not live ignores them.
    void SetLoopTimes(std::int32_t loops);
    void SetDelay(float delay);
    void SetGroup(std::shared_ptr<Engine::AudioMixerGroup> group);
    void SetIgnorePause(bool ignorePause);
    void SetOnCompleted(Engine::Action<> onCompleted);

    /// For the system.
    void Update(float deltaTime);
    void PauseUpdate();
    void UpdateVolume();
    void Complete();
    void SetIdle() { m_Status = AudioChannelStatus::Idle; }
    void Detach()
    {
        m_GAudio = nullptr;
        m_Status = AudioChannelStatus::Idle;
    }
    void SetGroupQuietly(std::shared_ptr<Engine::AudioMixerGroup> group) { m_Group = std::move(group); }

protected:
    virtual void OnUpdate(float /*deltaTime*/) {}

    void SetStatus(AudioChannelStatus status) { m_Status = status; }

    /// The system's volumes; 1 without a system.
    [[nodiscard]] float MusicVolume() const;
    [[nodiscard]] float SoundVolume() const;

    float m_SingleVolume = 1;

private:
    [[nodiscard]] bool PauseHolds() const;
    void SetOwnPause(bool pause);

    GAudio* m_GAudio; ///< Owns the pools that own this channel.
    AudioChannelStatus m_Status = AudioChannelStatus::Idle;
    Engine::Handle<Engine::AudioSource> m_Source;
    Engine::Action<> m_OnCompleted;
    std::int32_t m_LoopTimes = 1; ///< Plays left; -1 is endless.
    float m_Delay = 0;            ///< Seconds.
    bool m_Pause = false;
    bool m_IgnorePause = false;
    std::shared_ptr<Engine::AudioMixerGroup> m_Group;
    float m_PlayTime = 0; ///< Seconds into the current pass.
};

/// The music: one current track, faded in and out.
class BGMChannel final : public AudioChannel
{
public:
    using AudioChannel::AudioChannel;

    [[nodiscard]] AudioChannelType Type() const override { return AudioChannelType::BGM; }
    [[nodiscard]] float SourceVolume() const override;
    void Reset() override;

    void FadeIn(float time);
    void FadeOut(float time);

private:
    void OnUpdate(float deltaTime) override;
    void SetSourceVolume(float volume) const;

    bool _in = false;
    float _timeIn = 0;
    bool _out = false;
    float _timeOut = 0;
    float _interval = 0; ///< Seconds into the fades, which share it.
};

/// A sound that follows a scene object, flat: spatial blend and distances stay 0.
class SoundChannel final : public AudioChannel
{
public:
    using AudioChannel::AudioChannel;

    [[nodiscard]] AudioChannelType Type() const override { return AudioChannelType::Sound; }
    [[nodiscard]] float SourceVolume() const override;
    void Init() override;
    void Reset() override;

    /// Moves the source there, and keeps it there while it plays.
    void SetTarget(Engine::Handle<Engine::Transform> target);

private:
    void OnUpdate(float deltaTime) override;
    void FollowTarget() const;

    Engine::Handle<Engine::Transform> m_Target;
    float m_SpatialBlend = 0;
    float m_MinDistance = 0;
    float m_MaxDistance = 0;
};

/// A sound of the interface.
class UIChannel final : public AudioChannel
{
public:
    using AudioChannel::AudioChannel;

    [[nodiscard]] AudioChannelType Type() const override { return AudioChannelType::UI; }
    [[nodiscard]] float SourceVolume() const override;
};

} // namespace TqGame::AOT::Audio
