#include "engine/audio/AudioMixer.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <mutex>

namespace Engine::AudioMixer
{
namespace
{

constexpr int k_DeviceChunk = 1024;           ///< Frames the device asks for at a time.
constexpr std::size_t k_Buffered = 48000 / 4; ///< Frames mixed ahead of the device at most: a quarter second.
constexpr float k_MaxFrameTime = 0.25f;       ///< A longer frame is mixed as this long, as the runtime steps it.

/// What the frames have mixed and the device has not played yet. The device's thread takes from it.
struct Outbox
{
    std::mutex Lock;
    std::vector<float> Samples = std::vector<float>(k_Buffered * k_Channels);
    std::size_t Read = 0;
    std::size_t Count = 0;

    void Push(std::span<const float> block)
    {
        const std::lock_guard guard(Lock);
        for (const float sample : block)
        {
            if (Count == Samples.size()) // the device fell behind: drop the oldest
            {
                Read = (Read + 1) % Samples.size();
                --Count;
            }
            Samples[(Read + Count++) % Samples.size()] = sample;
        }
    }

    void Pull(std::span<float> out)
    {
        const std::lock_guard guard(Lock);
        for (float& sample : out)
        {
            sample = Count > 0 ? Samples[Read] : 0.0f;
            if (Count > 0)
            {
                Read = (Read + 1) % Samples.size();
                --Count;
            }
        }
    }
};

struct Mixer
{
    bool Opened = false;
    bool Device = false;
    bool Hooked = false;
    double Owed = 0; ///< Frames of time not mixed yet.
    std::vector<AudioSource*> Sources;
    std::vector<float> Block;
    Action<std::span<const float>> Tap;
    Outbox Out;
};

Mixer& State()
{
    static Mixer s_Mixer;
    return s_Mixer;
}

void PullForDevice(void*, Uint8* stream, int length)
{
    State().Out.Pull({reinterpret_cast<float*>(stream), static_cast<std::size_t>(length) / sizeof(float)});
}

/// With no driver named, the system's choice. The hint outlives the output it opened, so a silent driver named for
/// one runtime would otherwise pass for a device in the next.
bool OpenWith(const char* driver)
{
    if (driver != nullptr)
        SDL_SetHint(SDL_HINT_AUDIODRIVER, driver);
    else
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    // A system without any output is not asked to open its default one, which it would only complain about.
    if (driver == nullptr && SDL_GetNumAudioDevices(0) == 0)
    {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    if (Mix_OpenAudioDevice(k_SampleRate, AUDIO_F32SYS, k_Channels, k_DeviceChunk, nullptr, 0) == 0)
        return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

void Close()
{
    Mixer& mixer = State();
    if (mixer.Opened)
    {
        Mix_HookMusic(nullptr, nullptr);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    mixer.Opened = mixer.Device = mixer.Hooked = false;
    mixer.Sources.clear();
    mixer.Tap = nullptr;
    mixer.Owed = 0;
}

/// The decoder needs an open output to know the format; without a device, the silent driver gives it one.
void Open()
{
    Mixer& mixer = State();
    if (mixer.Opened)
        return;
    mixer.Device = OpenWith(nullptr);
    if (!mixer.Device && !OpenWith("dummy"))
        throw NotSupportedException(std::string("Audio cannot be opened: ") + SDL_GetError());
    std::ignore = Mix_Init(MIX_INIT_OGG);
    if (mixer.Device)
        Mix_HookMusic(&PullForDevice, nullptr);
    else
        Log::Info("No sound device: the game runs silent.");
    mixer.Opened = true;
    FrameLoop::OnShutdown().Add(&Close);
}

void MixFrame()
{
    Mixer& mixer = State();
    mixer.Owed += std::min(Time::UnscaledDelta(), k_MaxFrameTime) * k_SampleRate;
    const auto frames = static_cast<std::int64_t>(mixer.Owed);
    if (frames <= 0)
        return;
    mixer.Owed -= static_cast<double>(frames);

    mixer.Block.assign(static_cast<std::size_t>(frames) * k_Channels, 0.0f);
    // A source may be destroyed by nothing here, but the list may grow while it is walked: walk by index.
    for (std::size_t index = 0; index < mixer.Sources.size(); ++index)
    {
        AudioSource& source = *mixer.Sources[index];
        const float group = source.OutputAudioMixerGroup ? source.OutputAudioMixerGroup->Gain() : 1.0f;
        source.MixInto(mixer.Block, frames, std::clamp(source.Volume, 0.0f, 1.0f) * group);
    }
    for (float& sample : mixer.Block)
        sample = std::clamp(sample, -1.0f, 1.0f);

    if (mixer.Device)
        mixer.Out.Push(mixer.Block);
    if (mixer.Tap)
    {
        const Action<std::span<const float>> tap = mixer.Tap;
        tap(mixer.Block);
    }
}

void Hook()
{
    Mixer& mixer = State();
    if (std::exchange(mixer.Hooked, true))
        return;
    FrameLoop::On(Phase::EndOfFrame).Add(&MixFrame);
}

} // namespace

bool HasDevice()
{
    Open();
    return State().Device;
}

void SetTap(Action<std::span<const float>> tap)
{
    Open();
    Hook();
    State().Tap = std::move(tap);
}

void Add(AudioSource& source)
{
    Open();
    Hook();
    std::vector<AudioSource*>& sources = State().Sources;
    if (std::ranges::find(sources, &source) == sources.end())
        sources.push_back(&source);
}

void Remove(AudioSource& source)
{
    std::erase(State().Sources, &source);
}

std::vector<float> Decode(std::span<const std::byte> file)
{
    Open();
    SDL_RWops* stream = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    Mix_Chunk* chunk = stream ? Mix_LoadWAV_RW(stream, 1) : nullptr;
    if (chunk == nullptr)
        throw InvalidDataException(std::string("The sound does not decode: ") + Mix_GetError());
    const auto* samples = reinterpret_cast<const float*>(chunk->abuf);
    std::vector<float> decoded(samples, samples + chunk->alen / sizeof(float));
    Mix_FreeChunk(chunk);
    return decoded;
}

} // namespace Engine::AudioMixer
