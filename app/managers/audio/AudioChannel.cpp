/*
 * Takes one sound from start to end as a small state machine over an audio source. Setters store
 * values while the channel is live; Play hands delay, looping and group to the source, and Update
 * then counts time itself to decide when the playback is over. Ending only changes m_Status: on
 * its next tick the system sees Success or Failed, runs Complete and gives the channel back, which
 * leads to Reset. Subclasses supply SourceVolume and use OnUpdate for fading or for following a
 * target.
 */
#include "app/managers/audio/AudioChannel.h"

#include "app/managers/audio/GAudio.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Transform.h"

#include <cmath>
#include <limits>

namespace TqGame::AOT::Audio
{

using namespace Engine;

namespace
{

// The relative test fails for two zeros, since 0 < 0 is false; the absolute one catches them and
// differences of a few denormals.
bool ApproximatelyEqual(float a, float b)
{
    const float difference = std::abs(a - b);
    return difference < 1e-6f * std::max(std::abs(a), std::abs(b)) ||
           difference < std::numeric_limits<float>::denorm_min() * 8;
}

/// How far a fade has come, from 0 to 1; a fade of no length is over at once.
float Progress(float interval, float time)
{
    return time > 0 ? std::clamp(interval / time, 0.0f, 1.0f) : 1.0f;
}

} // namespace

void AudioChannel::Init()
{
    if (m_GAudio == nullptr)
        return;
    // A source survives Reset and is used again. It may still be null here: the channel becomes
    // Ready all the same and fails in its first Update.
    if (!m_Source)
        m_Source = m_GAudio->CreateSource(Type());
    m_Status = AudioChannelStatus::Ready;
    if (m_Source)
        m_Source->Volume = SourceVolume();
}

void AudioChannel::Reset()
{
    m_Pause = false;
    if (m_Source)
    {
        m_Source->Stop();
        m_Source->SetClip(nullptr);
        m_Source->OutputAudioMixerGroup = m_Group;
    }
    m_OnCompleted = nullptr;
    m_LoopTimes = 1;
    m_Delay = 0;
    m_PlayTime = 0;
}

bool AudioChannel::IsLive() const
{
    return m_Status == AudioChannelStatus::Ready || m_Status == AudioChannelStatus::Playing ||
           m_Status == AudioChannelStatus::Pausing;
}

void AudioChannel::Play()
{
    if (m_Status != AudioChannelStatus::Ready)
        return;
    // Starts the clock below zero, so that the delay passes before the clip counts: with a delay
    // of 0.5 and a 3-second clip, the first pass ends after 3.5 seconds.
    m_PlayTime -= m_Delay;
    if (m_Source)
    {
        if (m_Group)
            m_Source->OutputAudioMixerGroup = m_Group;
        // With 3 loops the source repeats by itself while Update counts the passes down; Reset
        // stops it after the last.
        m_Source->Loop = m_LoopTimes > 1 || m_LoopTimes == -1;
        m_Source->PlayDelayed(m_Delay);
    }
    m_Status = AudioChannelStatus::Playing;
}

// Only marks the channel: the source is not stopped until the release calls Reset, and Complete
// skips the callback because the status is not Success.
void AudioChannel::Stop()
{
    if (IsLive())
        m_Status = AudioChannelStatus::Failed;
}

void AudioChannel::SetClip(std::shared_ptr<AudioClip> clip)
{
    if (IsLive() && m_Source && m_Source->Clip() != clip)
        m_Source->SetClip(std::move(clip));
}

void AudioChannel::SetVolume(float volume)
{
    if (!IsLive())
        return;
    m_SingleVolume = volume;
    UpdateVolume();
}

void AudioChannel::SetLoopTimes(std::int32_t loops)
{
    if (IsLive())
        m_LoopTimes = loops;
}

void AudioChannel::SetDelay(float delay)
{
    if (IsLive())
        m_Delay = delay;
}

void AudioChannel::SetGroup(std::shared_ptr<AudioMixerGroup> group)
{
    if (IsLive())
        m_Group = std::move(group);
}

void AudioChannel::SetIgnorePause(bool ignorePause)
{
    if (IsLive())
        m_IgnorePause = ignorePause;
}

void AudioChannel::SetOnCompleted(Action<> onCompleted)
{
    if (IsLive())
        m_OnCompleted = std::move(onCompleted);
}

void AudioChannel::SetOwnPause(bool pause)
{
    if (IsLive())
        m_Pause = pause;
}

void AudioChannel::Update(float deltaTime)
{
    const std::shared_ptr<AudioClip> clip = m_Source ? m_Source->Clip() : nullptr;
    if (!clip || !clip->Decodes()) // a clip that does not decode is no clip
        m_Status = AudioChannelStatus::Failed;
    else
    {
        m_PlayTime += deltaTime;
        if (m_PlayTime >= clip->Length())
        {
            // One play left goes from 1 to 0 and ends in Success below; -1 is not counted down and
            // so never gets there. A count set to 0 beforehand succeeds at the first update with a
            // clip.
            if (m_LoopTimes > 0)
                --m_LoopTimes;
            m_PlayTime = 0;
        }
        if (m_LoopTimes == 0)
            m_Status = AudioChannelStatus::Success;
        else if (PauseHolds())
        {
            m_Status = AudioChannelStatus::Pausing;
            m_Source->Pause();
        }
        else
            m_Status = AudioChannelStatus::Playing;
    }
    // Runs after the status is settled: a finished fade-out calls Stop in here, and its Failed
    // must not be overwritten by Playing.
    OnUpdate(deltaTime);
}

// Stands in for Update while paused, so neither m_PlayTime nor a fade advances. The tick that
// lifts the pause only resumes the source; counting goes on from the next.
void AudioChannel::PauseUpdate()
{
    if (PauseHolds())
        return;
    if (m_Source)
        m_Source->UnPause();
    m_Status = AudioChannelStatus::Playing;
}

bool AudioChannel::PauseHolds() const
{
    const GAudio* system = GAudio::Current();
    return !m_IgnorePause && ((system != nullptr && system->Pause()) || m_Pause);
}

float AudioChannel::MusicVolume() const
{
    return m_GAudio ? m_GAudio->MusicVolume() : 1.0f;
}

float AudioChannel::SoundVolume() const
{
    return m_GAudio ? m_GAudio->SoundVolume() : 1.0f;
}

void AudioChannel::UpdateVolume()
{
    if (m_Source && !ApproximatelyEqual(m_Source->Volume, SourceVolume()))
        m_Source->Volume = SourceVolume();
}

void AudioChannel::Complete()
{
    if (m_Status == AudioChannelStatus::Success && m_OnCompleted)
    {
        // The copy keeps the callable alive while it runs, even if the callback leads to Reset,
        // which clears the member.
        const Action<> onCompleted = m_OnCompleted;
        onCompleted();
    }
}

float BGMChannel::SourceVolume() const
{
    return m_SingleVolume * MusicVolume();
}

void BGMChannel::Reset()
{
    AudioChannel::Reset();
    _in = _out = false;
    _timeIn = _timeOut = _interval = 0;
    m_SingleVolume = 0;
    if (Source())
        Source()->Volume = SourceVolume();
}

void BGMChannel::FadeIn(float time)
{
    _in = true;
    _timeIn = time;
}

void BGMChannel::FadeOut(float time)
{
    _out = true;
    _timeOut = time;
}

void BGMChannel::SetSourceVolume(float volume) const
{
    if (Source())
        Source()->Volume = volume;
}

void BGMChannel::OnUpdate(float deltaTime)
{
    if (_in)
    {
        _interval += deltaTime;
        // Scales the full volume, not the source's present one, so the steps do not compound: for
        // a volume of 0.8 and a 2-second fade, 0.5 seconds in gives 0.8 * 0.25 = 0.2.
        SetSourceVolume(SourceVolume() * Progress(_interval, _timeIn));
        if (_interval >= _timeIn)
        {
            _in = false;
            _interval = 0;
        }
    }
    if (_out)
    {
        _interval += deltaTime;
        SetSourceVolume(SourceVolume() * (1 - Progress(_interval, _timeOut)));
        if (_interval >= _timeOut)
        {
            _out = false;
            _interval = 0;
            Stop();
        }
    }
}

float SoundChannel::SourceVolume() const
{
    return m_SingleVolume * SoundVolume();
}

void SoundChannel::Init()
{
    AudioChannel::Init();
    if (!Source())
        return;
    Transform& transform = Source()->GetTransform();
    transform.SetLocalPosition(Vector3(0));
    transform.SetLocalScale(Vector3(1));
    transform.SetLocalRotation(k_IdentityRotation);
    Source()->SpatialBlend = m_SpatialBlend;
    Source()->MinDistance = m_MinDistance;
    Source()->MaxDistance = m_MaxDistance;
}

void SoundChannel::Reset()
{
    AudioChannel::Reset();
    m_Target = nullptr;
    if (!Source())
        return;
    Source()->Priority = 128;
    Source()->MinDistance = 0;
    Source()->MaxDistance = 0;
    Source()->SpatialBlend = 0;
}

void SoundChannel::SetTarget(Handle<Transform> target)
{
    if (!IsLive())
        return;
    m_Target = target;
    // Moves the source while the channel is still Ready, so that the sound starts at the target
    // and not where Init put it.
    FollowTarget();
}

void SoundChannel::OnUpdate(float)
{
    if (Status() == AudioChannelStatus::Playing)
        FollowTarget();
}

void SoundChannel::FollowTarget() const
{
    if (m_Target && Source())
        Source()->GetTransform().SetPosition(m_Target->Position());
}

float UIChannel::SourceVolume() const
{
    return m_SingleVolume * SoundVolume();
}

} // namespace TqGame::AOT::Audio
