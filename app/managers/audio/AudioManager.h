#pragma once

#include "app/core/ManagerBase.h"
#include "app/managers/audio/GAudio.h"

namespace TqGame::AOT::Audio
{

/// Plays the music, the interface's sounds and the scene's, through the system that the scripts configure. Before
/// the first SetConfig there is no system: the tick does nothing and the play calls give null.
class AudioManager final : public ManagerBase, public IUpdatableManager
{
public:
    /// Replaces the system with a new one made from it.
    void SetConfig(Config config);

    /// The current track, made current if it was not, at this volume.
    std::shared_ptr<BGMChannel> PlayBGM(const std::string& audioName, float volume = 1, float timeIn = 0,
                                        float timeOut = 0);

    /// Plays once from the next tick.
    std::shared_ptr<UIChannel> PlayUISound(const std::string& audioName, float volume = 1);

    /// Null before the first SetConfig, and while stopped.
    [[nodiscard]] GAudio* System() const { return m_GAudio.get(); }

private:
    void OnEnter() override;
    void OnExit() override;
    void Update() override;

    void Rebuild();

    std::shared_ptr<GAudio> m_GAudio; ///< Shared with its tick, which a completion callback may end it in.
    std::optional<Config> m_Config;
};

} // namespace TqGame::AOT::Audio
