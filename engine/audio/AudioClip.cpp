/*
 * Decodes a clip on first demand and keeps the samples for later calls.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

#include <utility>

namespace Engine
{

const std::vector<float>& AudioClip::Samples()
{
    // Marked before the attempt: after a failure, later calls return the empty samples and do not
    // decode again.
    if (!std::exchange(m_Decoded, true))
        m_Samples = AudioMixer::Decode(m_File);
    return m_Samples;
}

bool AudioClip::Decodes()
{
    if (!m_Decoded)
        m_Broken = !Log::Guard([&] { std::ignore = Samples(); });
    return !m_Broken;
}

float AudioClip::Length()
{
    return static_cast<float>(Frames()) / AudioMixer::k_SampleRate;
}

} // namespace Engine
