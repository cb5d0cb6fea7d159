/*
 * Plays a clip as a small state machine that counts in frames. Starting sets the position and the
 * wait; MixInto, called by the mixer for each block, uses up the wait, then adds samples and
 * advances. Enabling registers the source, and disabling takes it off again, since the mixer holds
 * a plain pointer to it.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

#include <cmath>

namespace Engine
{

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip)
{
    if (clip == m_Clip)
        return;
    Stop();
    m_Clip = std::move(clip);
}

void AudioSource::PlayDelayed(float delay)
{
    m_Position = 0;
    // A negative, infinite or NaN delay counts as none. Half a second becomes 24000 frames.
    m_Wait = std::isfinite(delay) && delay > 0
                 ? static_cast<std::int64_t>(std::lround(delay * AudioMixer::k_SampleRate))
                 : 0;
    m_State = m_Wait > 0 ? State::Waiting : State::Playing;
    if (m_Clip)
        std::ignore = m_Clip->Decodes(); // decoded now, not in the middle of a mix
}

void AudioSource::Pause()
{
    // Keeps which of the two states it was in, so a paused delay later goes on with the frames it
    // had left.
    if (IsPlaying())
        m_Resumes = std::exchange(m_State, State::Paused);
}

void AudioSource::UnPause()
{
    if (m_State == State::Paused)
        m_State = m_Resumes;
}

void AudioSource::Stop()
{
    m_State = State::Stopped;
    m_Position = 0;
    m_Wait = 0;
}

float AudioSource::Time() const
{
    return static_cast<float>(m_Position) / AudioMixer::k_SampleRate;
}

void AudioSource::MixInto(std::span<float> stereo, std::int64_t frames, float gain)
{
    std::int64_t at = 0;
    if (m_State == State::Waiting)
    {
        // With 300 frames still to wait and a block of 800, the sound begins at frame 300 of this
        // same block.
        const std::int64_t waited = std::min(m_Wait, frames);
        m_Wait -= waited;
        at = waited;
        if (m_Wait > 0)
            return;
        m_State = State::Playing;
    }
    if (m_State != State::Playing || !m_Clip || !m_Clip->IsAlive())
        return;

    const std::vector<float>& samples = m_Clip->Samples();
    const auto length = static_cast<std::int64_t>(samples.size() / AudioMixer::k_Channels);
    if (length == 0)
    {
        Stop();
        return;
    }
    for (; at < frames; ++at)
    {
        // Checked before a frame is read, so a clip that ends exactly with the block stops, or
        // loops, only in the next one.
        if (m_Position >= length)
        {
            if (!Loop)
            {
                Stop();
                return;
            }
            m_Position = 0;
        }
        const auto from = static_cast<std::size_t>(m_Position++) * AudioMixer::k_Channels;
        const auto to = static_cast<std::size_t>(at) * AudioMixer::k_Channels;
        stereo[to] += samples[from] * gain;
        stereo[to + 1] += samples[from + 1] * gain;
    }
}

void AudioSource::OnEnable()
{
    AudioMixer::Add(*this);
}

void AudioSource::OnDisable()
{
    Stop();
    AudioMixer::Remove(*this);
}

} // namespace Engine
