#pragma once

#include "app/managers/audio/AudioChannel.h"
#include "engine/scene/SceneObject.h"

namespace TqGame::AOT
{

/// Loads the clip through the object's audio loader, which keeps it until the object goes, and plays it where
/// `target` is. Null when there is no audio system; a clip that does not load gives a channel that fails, without
/// its callback, at its first update.
Engine::Task<std::shared_ptr<Audio::SoundChannel>> PlaySound(Engine::Handle<Engine::SceneObject> go,
                                                             std::string audioName, float volume,
                                                             Engine::Handle<Engine::Transform> target);

/// The two times are not used. Null without an audio system.
std::shared_ptr<Audio::UIChannel> DOUIAudio(std::shared_ptr<Engine::AudioClip> clip, float volume, float timeIn = 0,
                                            float timeOut = 0);

// The setters keep the channel, so that calls chain. They are for a channel that has just been made: loops, delay
// and group take effect when it starts, at the next tick.

template <std::derived_from<Audio::AudioChannel> T>
const std::shared_ptr<T>& SetLoop(const std::shared_ptr<T>& channel, std::int32_t loops)
{
    Engine::Deref(channel, "audio channel").SetLoopTimes(loops);
    return channel;
}

template <std::derived_from<Audio::AudioChannel> T>
const std::shared_ptr<T>& SetDelay(const std::shared_ptr<T>& channel, float delay)
{
    Engine::Deref(channel, "audio channel").SetDelay(delay);
    return channel;
}

template <std::derived_from<Audio::AudioChannel> T>
const std::shared_ptr<T>& SetGroup(const std::shared_ptr<T>& channel, std::shared_ptr<Engine::AudioMixerGroup> group)
{
    Engine::Deref(channel, "audio channel").SetGroup(std::move(group));
    return channel;
}

template <std::derived_from<Audio::AudioChannel> T>
const std::shared_ptr<T>& SetIgnorePause(const std::shared_ptr<T>& channel, bool ignorePause)
{
    Engine::Deref(channel, "audio channel").SetIgnorePause(ignorePause);
    return channel;
}

template <std::derived_from<Audio::AudioChannel> T>
const std::shared_ptr<T>& OnCompleted(const std::shared_ptr<T>& channel, Engine::Action<> callback)
{
    Engine::Deref(channel, "audio channel").SetOnCompleted(std::move(callback));
    return channel;
}

/// Changes nothing: every sound is flat.
inline const std::shared_ptr<Audio::SoundChannel>& SetSpatialBlend(const std::shared_ptr<Audio::SoundChannel>& channel,
                                                                   float /*value*/)
{
    return channel;
}

} // namespace TqGame::AOT
