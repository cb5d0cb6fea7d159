/*
 * Tests audio channels by what reaches the mix. The fixture taps the mixer into a list of
 * interleaved stereo samples, and since the sounds have constant levels, the mean over a stretch
 * tells which channels played and how loudly. A test starts a channel, steps frames, checks its
 * status and then compares levels. Finished channels return to a pool, so many checks concern
 * handles kept beyond that point, or beyond the end of the system that made them.
 */
#include "app/managers/asset/AssetManager.h"
#include "app/managers/audio/AudioExtensions.h"
#include "app/managers/audio/AudioManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "tests/app/support/AppTest.h"
#include "tests/support/Sounds.h"

using namespace Engine;
using namespace Testing;
using namespace TqGame::AOT;
using namespace TqGame::AOT::Audio;

namespace
{

constexpr int k_Rate = AudioMixer::k_SampleRate;

std::string Wav(float seconds, float level)
{
    return WavOfLevel(seconds, level, k_Rate);
}

struct Channels : AppTest
{
    Channels()
    {
        // The levels are chosen to tell sounds apart in a mix: 0.5 or 0.25 for one alone, 0.75 for
        // both. The last file starts like a wave file but does not decode.
        StartAssets({{"second.wav", Wav(1, 0.5f)},
                     {"quarter.wav", Wav(0.25f, 0.5f)},
                     {"other.wav", Wav(1, 0.25f)},
                     {"broken.wav", "RIFF and nothing else"}});
        AudioMixer::SetTap(
            [this](std::span<const float> block) { Mixed.insert(Mixed.end(), block.begin(), block.end()); });
        Manager.SetConfig({[this](AudioChannelType) {
            // Counts the sources made, so a test can see that a pooled one was used again.
            ++Sources;
            return SceneObject::Create("source")->AddComponent<AudioSource>();
        }});
        // Taken after the configuration, without which there is no system. It belongs to this
        // configuration, so tests that stop or reconfigure the manager ask it for the system
        // again.
        System = Manager.System();
    }

    [[nodiscard]] std::shared_ptr<AudioClip> Clip(const std::string& name) const
    {
        return App::Asset()->LoadAsset<AudioClip>(name);
    }

    /// Seconds of frames from now on.

    /// The mean level of the left channel over that stretch of the mix, in seconds from its start.
    [[nodiscard]] float Level(float from, float to) const
    {
        const auto first = static_cast<std::size_t>(from * k_Rate);
        // Two samples make a frame, hence the halving. The end is cut to what has been mixed so
        // far.
        const auto last = std::min(static_cast<std::size_t>(to * k_Rate), Mixed.size() / 2);
        double sum = 0;
        // Takes the even samples, the left channel, by magnitude, so that positive and negative
        // ones do not cancel out.
        for (std::size_t frame = first; frame < last; ++frame)
            sum += std::abs(Mixed[frame * 2]);
        // An empty stretch counts as silence, so a check for 0 says something only where frames
        // have been mixed.
        return last > first ? static_cast<float>(sum / static_cast<double>(last - first)) : 0.0f;
    }

    [[nodiscard]] float Now() const { return static_cast<float>(Mixed.size() / 2) / k_Rate; }

    AudioManager& Manager = Start<AudioManager>();
    GAudio* System = nullptr;
    std::vector<float> Mixed;
    int Sources = 0;
};

} // namespace

TEST_F(Channels, AnInterfaceSoundPlaysOnceAndGoesBackToItsPool)
{
    int completed = 0;
    const auto channel = OnCompleted(Manager.PlayUISound("quarter"), [&] { ++completed; });
    // Starting a sound does not play it yet; that begins with the next frame.
    EXPECT_EQ(channel->Status(), AudioChannelStatus::Ready);
    RunFor(0.25f);
    EXPECT_EQ(channel->Status(), AudioChannelStatus::Success);
    // The end takes two steps: the frame that finishes the clip sets Success, and the following
    // one calls back and returns the channel to its pool.
    EXPECT_EQ(completed, 0);
    Step();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(channel->Status(), AudioChannelStatus::Idle);
    EXPECT_EQ(System->LiveCount(), 0);

    // Mixes further past the clip's end, so that the silence checked below has been recorded.
    RunFor(0.25f);
    // Measures a hundredth of a second inside both ends, clear of the edges of the sound.
    EXPECT_NEAR(Level(0.01f, 0.24f), 0.5f, 1e-3f);
    EXPECT_EQ(Level(0.26f, Now()), 0);

    // The pool hands the same channel and source out again.
    EXPECT_EQ(Manager.PlayUISound("quarter"), channel);
    EXPECT_EQ(Sources, 1);
}

TEST_F(Channels, PlayTheirLoopsAndDelaysOnTime)
{
    struct Case
    {
        std::int32_t Loops;
        float Delay;
        float Done; ///< Seconds until it has completed.
    };
    // The clip lasts 0.25 s: three loops take 0.75 s, and one loop after a delay of 0.5 s takes
    // 0.75 s too. No loops at all are done after two frames.
    for (const Case& test : {Case{3, 0, 0.75f}, Case{0, 0, 2 * k_Delta}, Case{1, 0.5f, 0.75f}})
    {
        // Makes time 0 in `Level` the start of this case.
        Mixed.clear();
        bool completed = false;
        const auto channel = DOUIAudio(Clip("quarter"), 1);
        SetDelay(SetLoop(channel, test.Loops), test.Delay);
        OnCompleted(channel, [&] { completed = true; });
        // Stops one frame short of the end, where a sound with loops must still be playing and one
        // without has already succeeded.
        RunFor(test.Done - k_Delta);
        EXPECT_EQ(channel->Status(), test.Loops == 0 ? AudioChannelStatus::Success : AudioChannelStatus::Playing)
            << test.Loops;
        Step(2);
        EXPECT_TRUE(completed) << test.Loops;
        // With no loops there is no stretch of sound to measure.
        if (test.Loops != 0)
        {
            EXPECT_EQ(Level(0, test.Delay), 0) << test.Loops;
            EXPECT_NEAR(Level(test.Delay + 0.01f, test.Done - 0.01f), 0.5f, 1e-3f) << test.Loops;
        }
    }

    // A loop count of -1 repeats until the channel is stopped.
    const auto endless = SetLoop(DOUIAudio(Clip("quarter"), 1), -1);
    bool called = false;
    OnCompleted(endless, [&] { called = true; });
    RunFor(2);
    EXPECT_EQ(endless->Status(), AudioChannelStatus::Playing);
    endless->Stop();
    Step();
    EXPECT_EQ(endless->Status(), AudioChannelStatus::Idle);
    // Stopping by hand is not completion, so the callback stays silent.
    EXPECT_FALSE(called);
}

TEST_F(Channels, AGlobalPauseHoldsAllButThoseThatIgnoreIt)
{
    const auto held = SetLoop(DOUIAudio(Clip("second"), 1), -1);
    const auto free = SetIgnorePause(SetLoop(DOUIAudio(Clip("other"), 1), -1), true);
    RunFor(0.5f);
    System->PauseAll();
    RunFor(0.5f);
    EXPECT_EQ(held->Status(), AudioChannelStatus::Pausing);
    // Lies within the paused half second, with a margin of 0.05 s at both ends.
    const float during = Level(0.55f, 0.95f);
    System->UnPause();
    RunFor(0.5f);
    // 0.5 and 0.25 add up to 0.75 before and after the pause; during it the 0.25 of the sound that
    // ignores pauses is left.
    EXPECT_NEAR(Level(0.1f, 0.45f), 0.75f, 1e-3f);
    EXPECT_NEAR(during, 0.25f, 1e-3f);
    EXPECT_NEAR(Level(1.1f, 1.45f), 0.75f, 1e-3f);
    // The held clip played for 0.5 s on either side of the pause, about 1 s in all. Had the pause
    // counted, it would be half a second further on.
    EXPECT_NEAR(held->Source()->Time(), 1.0f - k_Delta, 0.05f); // it went on where it stopped
}

TEST_F(Channels, MusicFadesInAndOutAndARepeatOnlyChangesTheVolume)
{
    const auto first = Manager.PlayBGM("second", 1, 0.5f, 0.5f);
    RunFor(0.5f);
    EXPECT_NEAR(Level(0.2f, 0.3f), 0.25f, 0.02f); // halfway into the fade: half the level
    // Asking for the track that is already playing gives back its channel with the new volume.
    EXPECT_EQ(Manager.PlayBGM("second", 0.5f), first);
    RunFor(0.25f);
    // The clip's 0.5 at volume 0.5 gives 0.25.
    EXPECT_NEAR(Level(0.55f, 0.7f), 0.25f, 1e-3f);
    // 0.5 s and 0.25 s have been played without a restart between them.
    EXPECT_NEAR(first->Source()->Time(), 0.75f, 0.05f);

    const auto second = Manager.PlayBGM("other", 1, 0.5f, 0.5f);
    EXPECT_NE(second, first);
    // Longer than the fade-out of 0.5 s, so the old track has ended and gone back to the pool.
    RunFor(0.6f);
    EXPECT_EQ(first->Status(), AudioChannelStatus::Idle);
    EXPECT_EQ(GAudio::CurrentBGM(), second);
    RunFor(0.2f);
    // The new track's own level of 0.25, with nothing of the old one left beneath it.
    EXPECT_NEAR(Level(Now() - 0.15f, Now()), 0.25f, 1e-3f);
}

TEST_F(Channels, AfterStopAllTheNextTrackIsNotFadedOut)
{
    const auto first = Manager.PlayBGM("second", 1, 0, 0.25f);
    RunFor(0.2f);
    // Ends the track without the manager being asked for another, and the current music must be
    // forgotten with it. Otherwise the next request would find a track to fade out.
    System->StopAll();
    Step();
    EXPECT_EQ(GAudio::CurrentBGM(), nullptr);

    const auto second = Manager.PlayBGM("second", 1, 0, 0.25f);
    // Well past the fade-out of 0.25 s, so a fade wrongly applied to the new track would have
    // silenced it. It is also the clip's full length: music still playing here has looped.
    RunFor(1);
    EXPECT_EQ(second->Status(), AudioChannelStatus::Playing);
    EXPECT_NEAR(Level(Now() - 0.5f, Now()), 0.5f, 1e-3f);
}

TEST_F(Channels, TheSoundVolumeReachesSoundsButNotMusic)
{
    const auto music = Manager.PlayBGM("second", 1);
    const auto sound = Manager.PlayUISound("other", 1);
    Step();
    System->RefreshSoundVolume(0.5f);
    EXPECT_EQ(sound->Source()->Volume, 0.5f);
    EXPECT_EQ(music->Source()->Volume, 1);
    RunFor(0.5f);
    // The music keeps its 0.5, and the sound's 0.25 is halved to 0.125.
    EXPECT_NEAR(Level(0.1f, 0.45f), 0.5f + 0.125f, 1e-3f);
}

TEST_F(Channels, AReleasedChannelThatIsStillHeldIsSafeToTouch)
{
    const auto group = std::make_shared<AudioMixerGroup>("effects");
    group->Volume = 0.5f;
    const auto channel = SetGroup(SetIgnorePause(Manager.PlayUISound("quarter"), true), group);
    // Twice the clip's length, so the channel is back in its pool while the test still holds it.
    RunFor(0.5f);
    ASSERT_EQ(channel->Status(), AudioChannelStatus::Idle);

    channel->Pause();
    channel->Stop();
    // Must not stick: an endless loop would keep the channel from being idle at the end of the
    // test.
    SetLoop(channel, -1);
    OnCompleted(channel, [] { FAIL() << "a released channel was called back"; });
    EXPECT_EQ(channel->Status(), AudioChannelStatus::Idle);

    // Taken again, it plays once, unpaused, and keeps its group and its ignoring of pauses.
    System->PauseAll();
    Mixed.clear();
    EXPECT_EQ(Manager.PlayUISound("quarter"), channel);
    RunFor(0.5f);
    // The clip's 0.5 times the group's 0.5; at full level the group would have been lost.
    EXPECT_NEAR(Level(0.01f, 0.24f), 0.25f, 1e-3f);
    EXPECT_EQ(channel->Status(), AudioChannelStatus::Idle);
}

TEST_F(Channels, APositionalSoundFollowsItsTargetAndAMissingSourceFails)
{
    const auto emitter = SceneObject::Create("emitter");
    emitter->GetTransform().SetPosition({1, 2, 3});
    const auto sound = Await(PlaySound(emitter, "second", 1, emitter->GetTransform()));
    Step();
    emitter->GetTransform().SetPosition({4, 5, 6});
    Step();
    EXPECT_EQ(sound->Source()->GetTransform().Position(), Vector3(4, 5, 6));
    // Asked of a channel that is already playing, the blend leaves the source at 0; no frame
    // passes between the call and the check.
    EXPECT_EQ(SetSpatialBlend(sound, 1)->Source()->SpatialBlend, 0);

    // Takes the source away from under a playing channel, which must give up by itself and return
    // to idle within two frames.
    sound->Source()->Owner().DestroyNow();
    Step(2);
    EXPECT_EQ(sound->Status(), AudioChannelStatus::Idle);

    // A clip that does not load still gives a channel, which fails without its callback.
    const auto missing = Await(PlaySound(emitter, "absent", 1, nullptr));
    ASSERT_TRUE(missing);
    OnCompleted(missing, [] { FAIL() << "a channel without a clip was called back"; });
    Step();
    // Failure takes two steps as well: one frame shows Failed, the next one Idle.
    EXPECT_EQ(missing->Status(), AudioChannelStatus::Failed);
    Step();
    EXPECT_EQ(missing->Status(), AudioChannelStatus::Idle);
    std::ignore = TakeErrors();
}

TEST_F(Channels, NothingPlaysBeforeTheFirstConfigAndAnExitCutsTheChannelsLoose)
{
    // Endless, so that it cannot become idle by finishing.
    const auto held = SetLoop(Manager.PlayUISound("quarter"), -1);
    Step();
    Stop<AudioManager>();
    EXPECT_EQ(Manager.System(), nullptr);
    EXPECT_EQ(held->Status(), AudioChannelStatus::Idle);
    // The channel has lost its system, and calls on it must do nothing.
    held->SetVolume(0.5f);
    held->Stop();
    Start<AudioManager>();
    // The manager kept its configuration across the stop, so the system is back without another
    // `SetConfig`.
    ASSERT_NE(Manager.System(), nullptr);
    // `held` keeps the old channel alive, so a different pointer does mean a different channel:
    // the new system starts with a pool of its own.
    EXPECT_NE(Manager.PlayUISound("quarter"), held);

    // So does a new configuration.
    const auto music = Manager.PlayBGM("second");
    Manager.SetConfig({});
    EXPECT_EQ(GAudio::CurrentBGM(), nullptr);
    SetDelay(music, 1)->Pause();
    EXPECT_EQ(music->Status(), AudioChannelStatus::Idle);
    Step();

    RemoveManagers();
    // A new manager that was never configured, so asking it for a sound gives null.
    AudioManager& fresh = Start<AudioManager>();
    EXPECT_EQ(fresh.PlayUISound("quarter"), nullptr);
    Step();
}

TEST_F(Channels, ACompletionMayEndTheSystemThatCallsIt)
{
    // The callback runs inside the system's own tick, so the system disappears while it is still
    // going through its channels.
    const auto first = OnCompleted(Manager.PlayUISound("quarter"), [this] { Stop<AudioManager>(); });
    RunFor(0.5f);
    EXPECT_EQ(Manager.System(), nullptr);
    EXPECT_EQ(first->Status(), AudioChannelStatus::Idle);

    Start<AudioManager>();
    // Here the callback replaces the system instead of ending it, while `third` is still live in
    // the old one.
    const auto second = OnCompleted(Manager.PlayUISound("quarter"), [this] { Manager.SetConfig({}); });
    const auto third = Manager.PlayUISound("quarter");
    RunFor(0.5f);
    EXPECT_NE(Manager.System(), nullptr);
    // The old channels are cut loose: this one has no system, and `third` is idle though its own
    // completion did not cause the change.
    EXPECT_EQ(second->System(), nullptr);
    EXPECT_EQ(third->Status(), AudioChannelStatus::Idle);
}

TEST_F(Channels, AClipThatDoesNotDecodeFailsAloneWithoutItsCallback)
{
    const auto music = Manager.PlayBGM("second", 1);
    // The load succeeds and a channel is given; the decoding fails later, on the first frame.
    const auto broken = OnCompleted(Manager.PlayUISound("broken"), [] { FAIL() << "a broken clip was called back"; });
    Step();
    EXPECT_EQ(music->Status(), AudioChannelStatus::Playing); // the rest of the tick went on
    EXPECT_EQ(broken->Status(), AudioChannelStatus::Failed);
    Step();
    EXPECT_EQ(broken->Status(), AudioChannelStatus::Idle);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("The sound does not decode")));
    RunFor(0.5f);
    // The music alone, undisturbed by the channel that failed beside it.
    EXPECT_NEAR(Level(0.1f, 0.45f), 0.5f, 1e-3f);
}
