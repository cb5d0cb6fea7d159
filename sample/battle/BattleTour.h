#pragma once

#include "engine/core/Delegate.h"
#include "sample/battle/Battlefield.h"

namespace Sample
{

/// The tour's steps on the battlefield. The first that goes wrong is an InvalidOperationException.
class BattleTour
{
public:
    /// `step` turns one frame of that many seconds; `save` keeps the screen under a name.
    BattleTour(Engine::Action<float> step, Engine::Action<const std::string&> save)
        : m_Step(std::move(step)), m_Save(std::move(save))
    {
    }

    /// Opens a battle, fights it and closes it.
    void Play();

private:
    void Muster();
    void Drill();
    void March();
    void Clash();
    void Nightfall();

    /// Logic frames with the camera off: on a software renderer, drawing is most of a frame's cost.
    void Skip(int frames) const;
    void Picture(const std::string& name) const;

    Engine::Action<float> m_Step;
    Engine::Action<const std::string&> m_Save;
    Engine::Handle<Battlefield> m_Field;
};

} // namespace Sample
