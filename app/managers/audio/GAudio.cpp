/*
 * Keeps one pool for each kind of channel and advances the live ones. Create takes a channel from
 * its pool, which runs Init, and adds it to m_Channels; Update starts and advances it, and
 * ReleaseChannel removes it and gives it back, which runs Reset. For music, the static s_Current
 * names the newest track while older ones fade out. Dispose cuts the channels' pointers back to
 * the system.
 */
#include "app/managers/audio/GAudio.h"

#include "engine/core/Time.h"

namespace TqGame::AOT::Audio
{

using namespace Engine;

namespace
{

// The creator holds the system and its list by address, which works because the pools that keep it
// are members of the same system. Expired entries are dropped before each addition, so the list
// does not fill up with channels long gone.
template <typename T>
std::pair<Type, Delegate<std::shared_ptr<AudioChannel>()>> Kind(GAudio* system,
                                                                std::vector<std::weak_ptr<AudioChannel>>& made)
{
    return {TypeOf<T>(), [system, &made]() -> std::shared_ptr<AudioChannel> {
                std::erase_if(made, [](const std::weak_ptr<AudioChannel>& channel) { return channel.expired(); });
                auto channel = std::make_shared<T>(system);
                made.push_back(channel);
                return channel;
            }};
}

} // namespace

GAudio::GAudio(const Config& config) : m_CreateAudioSourceHandle(config.CreateAudioSourceHandle)
{
    for (auto& [type, create] :
         {Kind<BGMChannel>(this, m_Made), Kind<SoundChannel>(this, m_Made), Kind<UIChannel>(this, m_Made)})
        m_Cache.emplace(type, std::make_unique<Pool>(
                                  create, [](const std::shared_ptr<AudioChannel>& channel) { channel->Init(); },
                                  [](const std::shared_ptr<AudioChannel>& channel) { channel->Reset(); }));
}

std::shared_ptr<BGMChannel> GAudio::CurrentBGM()
{
    return s_Current && s_Current->IsLive() ? s_Current : nullptr;
}

Handle<AudioSource> GAudio::CreateSource(AudioChannelType type) const
{
    return m_CreateAudioSourceHandle ? m_CreateAudioSourceHandle(type) : nullptr;
}

std::shared_ptr<AudioChannel> GAudio::Create(Type kind)
{
    const auto pool = m_Cache.find(kind);
    if (pool == m_Cache.end())
        throw ArgumentException("There is no audio channel of the kind " + kind.FullName() + ".");
    std::shared_ptr<AudioChannel> channel = pool->second->Get();
    m_Channels.Add(channel);
    return channel;
}

void GAudio::Update()
{
    const float delta = Time::UnscaledDelta();
    m_Channels.Update([&](const std::shared_ptr<AudioChannel>& channel) {
        if (channel->Status() == AudioChannelStatus::Ready)
            channel->Play();
        // The status is read again, so a channel started just above also gets its first Update in
        // this tick. One that ends in Update is released at the next.
        switch (channel->Status())
        {
        case AudioChannelStatus::Success:
        case AudioChannelStatus::Failed:
            return ReleaseChannel(channel);
        case AudioChannelStatus::Playing:
            return channel->Update(delta);
        case AudioChannelStatus::Pausing:
            return channel->PauseUpdate();
        default:
            return;
        }
    });
}

void GAudio::ReleaseChannel(const std::shared_ptr<AudioChannel>& channel)
{
    if (!channel || !m_Channels.Contains(channel))
        return;
    // The caller's reference may point into the set, so a copy keeps the channel alive past
    // Remove.
    const std::shared_ptr<AudioChannel> held = channel;
    held->Complete();
    // A callback that disposed of the system ends here too; the lookup in m_Cache below would
    // throw, as Dispose has emptied it.
    if (!m_Channels.Remove(held)) // its callback released it already
        return;
    if (held == s_Current)
        s_Current = nullptr;
    m_Cache.at(Type::OfObject(*held))->Release(held);
    held->SetIdle();
}

void GAudio::StopAll()
{
    for (const std::shared_ptr<AudioChannel>& channel : m_Channels.Values())
        channel->Stop();
}

void GAudio::RefreshMixerGroup(AudioChannelType type, const std::shared_ptr<AudioMixerGroup>& group)
{
    for (const std::shared_ptr<AudioChannel>& channel : m_Channels.Values())
        if (channel->Type() == type)
            channel->SetGroupQuietly(group);
}

void GAudio::RefreshBGMVolume(float volume)
{
    m_MusicVolume = volume;
    UpdateVolumes();
}

void GAudio::RefreshSoundVolume(float volume)
{
    m_SoundVolume = volume;
    UpdateVolumes();
}

// Reaches live channels only; a pooled one gets its volume from Init when it is next taken.
void GAudio::UpdateVolumes()
{
    for (const std::shared_ptr<AudioChannel>& channel : m_Channels.Values())
        channel->UpdateVolume();
}

void GAudio::Dispose()
{
    // Must come before the loop below: Detach clears the pointer that System returns, and the
    // track would no longer be recognised as this system's.
    if (s_Current && s_Current->System() == this)
        s_Current = nullptr;
    if (s_System == this)
        s_System = nullptr;
    for (const std::weak_ptr<AudioChannel>& made : std::exchange(m_Made, {}))
        if (const std::shared_ptr<AudioChannel> channel = made.lock())
            channel->Detach();
    m_Channels.Clear();
    m_Cache.clear();
}

std::shared_ptr<BGMChannel> GAudio::SwitchBGM(const std::shared_ptr<AudioClip>& clip, float volume, float timeIn,
                                              float timeOut)
{
    const std::shared_ptr<BGMChannel> current = CurrentBGM();
    if (current && current->Source() && current->Source()->Clip() == clip)
        return current;
    // Both tracks are live during the change: the old one stops itself when its fade-out ends,
    // while the new one is current at once.
    if (current)
        current->FadeOut(timeOut);
    std::shared_ptr<BGMChannel> channel = CreateChannel<BGMChannel>();
    s_Current = channel;
    channel->SetClip(clip);
    channel->SetVolume(volume);
    channel->FadeIn(timeIn);
    channel->SetLoopTimes(-1);
    return channel;
}

} // namespace TqGame::AOT::Audio
