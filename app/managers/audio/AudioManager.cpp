/*
 * Owns the audio system and turns asset names into playing channels. The stored configuration
 * outlives the system: OnExit disposes of the system only, and OnEnter builds a new one from what
 * was kept. The play calls load their clip first, then take a channel and give it clip and volume.
 */
#include "app/managers/audio/AudioManager.h"

#include "app/core/App.h"
#include "app/managers/asset/AssetManager.h"
#include "engine/audio/AudioClip.h"

namespace TqGame::AOT::Audio
{

using namespace Engine;

namespace
{

std::shared_ptr<AudioClip> LoadClip(const std::string& audioName)
{
    return Deref(App::Asset(), "asset manager").LoadAsset<AudioClip>(audioName);
}

} // namespace

void AudioManager::SetConfig(Config config)
{
    m_Config = std::move(config);
    Rebuild();
}

void AudioManager::Rebuild()
{
    // Dispose is explicit because a running tick may still share the old system, so dropping the
    // pointer need not destroy it. The new system starts unpaused, with both volumes at 1.
    if (m_GAudio)
        m_GAudio->Dispose();
    m_GAudio = std::make_shared<GAudio>(*m_Config);
    GAudio::MakeCurrent(m_GAudio.get());
}

std::shared_ptr<BGMChannel> AudioManager::PlayBGM(const std::string& audioName, float volume, float timeIn,
                                                  float timeOut)
{
    if (!m_GAudio)
        return nullptr;
    const std::shared_ptr<AudioClip> clip = LoadClip(audioName);
    std::shared_ptr<BGMChannel> channel = m_GAudio->SwitchBGM(clip, volume, timeIn, timeOut);
    // SwitchBGM has already set both on a new track; for a current track that has this clip, only
    // the volume can change here.
    channel->SetClip(clip);
    channel->SetVolume(volume);
    return channel;
}

std::shared_ptr<UIChannel> AudioManager::PlayUISound(const std::string& audioName, float volume)
{
    if (!m_GAudio)
        return nullptr;
    const std::shared_ptr<AudioClip> clip = LoadClip(audioName);
    std::shared_ptr<UIChannel> channel = m_GAudio->CreateChannel<UIChannel>();
    channel->SetClip(clip);
    channel->SetVolume(volume);
    return channel;
}

void AudioManager::OnEnter()
{
    if (m_Config)
        Rebuild();
}

void AudioManager::OnExit()
{
    if (const std::shared_ptr<GAudio> system = std::exchange(m_GAudio, nullptr))
        system->Dispose(); // its channels that scripts still hold are cut loose
}

void AudioManager::Update()
{
    // A completion callback may stop the manager or configure it anew: the system it ends lives out its walk.
    if (const std::shared_ptr<GAudio> system = m_GAudio)
        system->Update();
}

} // namespace TqGame::AOT::Audio
