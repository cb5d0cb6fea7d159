#include "engine/animation/Animation.h"

#include "engine/core/Time.h"
#include "engine/scene/Template.h"

#include <algorithm>

namespace Engine
{
namespace
{

const ComponentRegistration<Animation> k_Animation;
const ComponentRegistration<Animator> k_Animator;

} // namespace

std::shared_ptr<AnimationClip> AnimationClip::Read(const Field& field)
{
    auto clip = std::make_shared<AnimationClip>(field["length"].As<float>());
    clip->SetName(field.ValueOr<std::string>("name", ""));
    field.Read("loop", clip->Loop);
    return clip;
}

std::shared_ptr<AnimationClip> Animation::GetClip(std::string_view name) const
{
    const auto found = std::ranges::find_if(Clips, [&](const auto& clip) { return clip && clip->Name() == name; });
    return found == Clips.end() ? nullptr : *found;
}

void Animation::Play()
{
    m_IsPlaying = Clip != nullptr;
    m_Time = 0;
}

void Animation::Stop()
{
    m_IsPlaying = false;
    m_Time = 0;
}

void Animation::Read(const Field& field)
{
    field.Read("clips", Clips);
}

void Animation::Update()
{
    if (!m_IsPlaying)
        return;
    m_Time += Time::Delta();
    if (Clip && Clip->Loop && Clip->Length > 0)
        m_Time = std::fmod(m_Time, Clip->Length);
    else if (!Clip || m_Time >= Clip->Length)
        Stop();
}

void Animator::Read(const Field& field)
{
    field.Read("state", CurrentState);
}

} // namespace Engine
