#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioMixer.h"

#include <utility>

namespace Engine
{

const std::vector<float>& AudioClip::Samples()
{
    if (!std::exchange(m_Decoded, true))
        m_Samples = AudioMixer::Decode(m_File);
    return m_Samples;
}

float AudioClip::Length()
{
    return static_cast<float>(Frames()) / AudioMixer::k_SampleRate;
}

} // namespace Engine
