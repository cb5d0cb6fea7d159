/*
 * Makes channels for scripts on the audio manager's present system: one function first loads a
 * clip through the scene object's loader, the other takes a clip it is given. Both leave the
 * channel Ready, and the system's tick starts it.
 */
#include "app/managers/audio/AudioExtensions.h"

#include "app/core/App.h"
#include "app/managers/asset/AssetLoaders.h"
#include "app/managers/audio/AudioManager.h"
#include "engine/audio/AudioClip.h"

namespace TqGame::AOT
{

using namespace Engine;
using namespace Audio;

namespace
{

GAudio* CurrentSystem()
{
    return App::Audio() ? App::Audio()->System() : nullptr;
}

} // namespace

Task<std::shared_ptr<SoundChannel>> PlaySound(Handle<SceneObject> go, std::string audioName, float volume,
                                              Handle<Transform> target)
{
    Handle<Asset::AudioLoader> loader = Deref(go, "scene object").GetComponent<Asset::AudioLoader>();
    if (!loader)
        loader = go->AddComponent<Asset::AudioLoader>();
    const std::shared_ptr<AudioClip> clip = co_await loader->LoadAssetAsync(audioName);
    // Looked up after the wait, since the system may have been replaced or disposed of meanwhile.
    // The channel too is made only now: made earlier, it could start at a tick without its clip
    // and fail.
    GAudio* system = CurrentSystem();
    if (system == nullptr)
        co_return nullptr;
    std::shared_ptr<SoundChannel> channel = system->CreateChannel<SoundChannel>();
    channel->SetClip(clip);
    channel->SetVolume(volume);
    channel->SetTarget(target);
    co_return channel;
}

std::shared_ptr<UIChannel> DOUIAudio(std::shared_ptr<AudioClip> clip, float volume, float, float)
{
    GAudio* system = CurrentSystem();
    if (system == nullptr)
        return nullptr;
    std::shared_ptr<UIChannel> channel = system->CreateChannel<UIChannel>();
    channel->SetClip(std::move(clip));
    channel->SetVolume(volume);
    return channel;
}

} // namespace TqGame::AOT
