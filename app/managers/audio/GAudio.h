#pragma once

#include "app/managers/audio/AudioChannel.h"
#include "foundation/collections/ObjectPool.h"
#include "foundation/collections/UpdateSet.h"

#include <unordered_map>

namespace TqGame::AOT::Audio
{

/// What the audio system needs from the scripts: where a new channel's source comes from.
struct Config
{
    Engine::Delegate<Engine::Handle<Engine::AudioSource>(AudioChannelType)> CreateAudioSourceHandle;
};

/// The channel pools and the live channels, which it advances once a frame.
class GAudio
{
public:
    explicit GAudio(const Config& config);
    ~GAudio() { Dispose(); }
    GAudio(const GAudio&) = delete;
    GAudio& operator=(const GAudio&) = delete;

    /// The system whose pause the channels obey; null when there is none.
    [[nodiscard]] static GAudio* Current() { return s_System; }
    static void MakeCurrent(GAudio* system) { s_System = system; }

    /// The current music channel, while it is live.
    [[nodiscard]] static std::shared_ptr<BGMChannel> CurrentBGM();

    void Update();

    /// A Ready channel that starts at the next tick.
    template <std::derived_from<AudioChannel> T>
    std::shared_ptr<T> CreateChannel()
    {
        return std::static_pointer_cast<T>(Create(Engine::TypeOf<T>()));
    }

    /// Calls the callback of a successful channel, then gives it back to its pool.
    void ReleaseChannel(const std::shared_ptr<AudioChannel>& channel);

    void PauseAll() { m_Pause = true; }
    void UnPause() { m_Pause = false; }
    void StopAll();

    /// Reaches a source when its channel starts or is released.
    void RefreshMixerGroup(AudioChannelType type, const std::shared_ptr<Engine::AudioMixerGroup>& group);
    void RefreshBGMVolume(float volume);
    void RefreshSoundVolume(float volume);

    /// Forgets the channels; their sources belong to whoever made them.
    void Dispose();

    [[nodiscard]] float MusicVolume() const { return m_MusicVolume; }
    [[nodiscard]] float SoundVolume() const { return m_SoundVolume; }
    [[nodiscard]] bool Pause() const { return m_Pause; }
    [[nodiscard]] std::int32_t LiveCount() const { return m_Channels.Count(); }

    /// The current track when it already plays this clip; else it fades out, and a new track fades in, endlessly.
    std::shared_ptr<BGMChannel> SwitchBGM(const std::shared_ptr<Engine::AudioClip>& clip, float volume, float timeIn,
                                          float timeOut);

    /// For the channels.
    [[nodiscard]] Engine::Handle<Engine::AudioSource> CreateSource(AudioChannelType type) const;

private:
    using Pool = Collections::ObjectPool<AudioChannel>;

    std::shared_ptr<AudioChannel> Create(Engine::Type kind);
    void UpdateVolumes();

    static inline GAudio* s_System = nullptr;
    static inline std::shared_ptr<BGMChannel> s_Current;

    std::unordered_map<Engine::Type, std::unique_ptr<Pool>> m_Cache;
    std::vector<std::weak_ptr<AudioChannel>> m_Made; ///< To cut loose at the end those that scripts still hold.
    bool m_Pause = false;
    Collections::UpdateSet<std::shared_ptr<AudioChannel>> m_Channels;
    float m_MusicVolume = 1;
    float m_SoundVolume = 1;
    Engine::Delegate<Engine::Handle<Engine::AudioSource>(AudioChannelType)> m_CreateAudioSourceHandle;
};

} // namespace TqGame::AOT::Audio
