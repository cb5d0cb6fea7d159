#pragma once

#include <memory>
#include <string>

namespace Engine
{

/// A bus that sources play into: its volume scales theirs, and its parent's scales its own.
class AudioMixerGroup
{
public:
    explicit AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent = nullptr)
        : m_Name(std::move(name)), m_Parent(std::move(parent))
    {
    }

    [[nodiscard]] const std::string& Name() const { return m_Name; }

    /// Its own volume, from 0.
    float Volume = 1;

    /// Its volume with those of the groups above it.
    [[nodiscard]] float Gain() const { return m_Parent ? Volume * m_Parent->Gain() : Volume; }

private:
    std::string m_Name;
    std::shared_ptr<AudioMixerGroup> m_Parent;
};

} // namespace Engine
