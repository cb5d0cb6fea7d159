/*
 * Listens to what the mixer puts out and compares samples at chosen moments with the level of a
 * generated clip. The fixture taps every mixed block into one buffer, a source plays into the mix,
 * and RunFor lets time pass. Times given to At count from the start of that buffer, not from the
 * last Play.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Sounds.h"

using namespace Engine;
using namespace Testing;

namespace
{

constexpr int k_Rate = AudioMixer::k_SampleRate;

// The bytes are copied into the clip, so the string may be a temporary.
std::shared_ptr<AudioClip> Clip(const std::string& file)
{
    const std::span<const std::byte> bytes = AsBytes(file);
    return std::make_shared<AudioClip>(Bytes(bytes.begin(), bytes.end()));
}

struct Mixer : EngineTest
{
    Mixer()
    {
        AudioMixer::SetTap(
            [this](std::span<const float> block) { Mixed.insert(Mixed.end(), block.begin(), block.end()); });
        // The clip lasts a quarter of a second at a constant level of 0.5, so any change of volume
        // can be read directly from a sample.
        Source->SetClip(Clip(WavOfLevel(0.25f, 0.5f)));
    }

    /// The left channel, at that second of the mix.
    [[nodiscard]] float At(float second) const { return Mixed.at(static_cast<std::size_t>(second * k_Rate) * 2); }

    Handle<AudioSource> Source = SceneObject::Create("speaker")->AddComponent<AudioSource>();
    std::vector<float> Mixed;
};

} // namespace

TEST_F(Mixer, PlaysAClipOnceOrInALoopAtItsVolumeAndItsGroups)
{
    EXPECT_FLOAT_EQ(Source->Clip()->Length(), 0.25f);
    const auto music = std::make_shared<AudioMixerGroup>("music");
    music->Volume = 0.5f;
    Source->OutputAudioMixerGroup = std::make_shared<AudioMixerGroup>("tune", music);
    Source->Play();
    RunFor(0.5f);
    // The tune group passes through music at half volume: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(At(0.1f), 0.25f);
    EXPECT_EQ(At(0.3f), 0);
    EXPECT_FALSE(Source->IsPlaying());

    // Emptying the buffer makes At count from the second Play.
    Mixed.clear();
    Source->Loop = true;
    Source->Volume = 2; // no more than full
    Source->OutputAudioMixerGroup = nullptr;
    Source->Play();
    RunFor(0.5f);
    EXPECT_FLOAT_EQ(At(0.3f), 0.5f);
    EXPECT_TRUE(Source->IsPlaying());
}

TEST_F(Mixer, WaitsForItsDelayAndHoldsItsPlaceWhilePaused)
{
    Source->PlayDelayed(0.1f);
    RunFor(0.2f);
    EXPECT_EQ(At(0.05f), 0);
    EXPECT_FLOAT_EQ(At(0.15f), 0.5f);
    Source->Pause();
    RunFor(0.5f);
    EXPECT_EQ(At(0.4f), 0);
    // The source has played 0.1 seconds after its delay, and the pause does not add to that. The
    // tolerance leaves room for mixing in blocks.
    EXPECT_NEAR(Source->Time(), 0.1f, 0.02f);
    Source->UnPause();
    RunFor(0.1f);
    // The mix stood at 0.7 when the pause ended, so this is about 0.15 into the clip.
    EXPECT_FLOAT_EQ(At(0.75f), 0.5f);

    // The same clip again goes on; another one starts from rest.
    Source->SetClip(Source->Clip());
    EXPECT_TRUE(Source->IsPlaying());
    Source->SetClip(Clip(WavOfLevel(1, 0.5f)));
    EXPECT_FALSE(Source->IsPlaying());
}

TEST_F(Mixer, FindsTheSameSoundDeviceOrNoneAfterARestart)
{
    const bool device = AudioMixer::HasDevice();
    Restart();
    EXPECT_EQ(AudioMixer::HasDevice(), device);
}

TEST_F(Mixer, KeepsTimeWithoutASoundDeviceAndRefusesAFileThatDoesNotDecode)
{
    std::ignore = AudioMixer::HasDevice(); // either way, the frames are mixed for as long as they took
    RunFor(1);
    // The buffer holds two samples a frame, so halving its size and dividing by the rate gives
    // seconds.
    EXPECT_NEAR(static_cast<double>(Mixed.size()) / 2 / k_Rate, 1.0, 0.001);

    // Construction accepts any bytes, and the error appears only when the length is asked for.
    const auto broken = Clip("RIFF and nothing else");
    EXPECT_THAT([&] { std::ignore = broken->Length(); }, ThrowsWith<InvalidDataException>("The sound does not decode"));
}
