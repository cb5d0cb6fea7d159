/*
 * Drives the life of components and their frame callbacks. Refresh compares a component's flags
 * with its owner's active state, wakes it, and adds it to or removes it from s_Running, which the
 * ComponentLoop methods walk. Removal leaves a gap that only Start closes, so Start has to come
 * first in a frame and never inside another walk.
 */
#include "engine/scene/Component.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace Engine
{
namespace
{

/// A disabled component leaves a null, so that the list can change under a walk.
std::vector<Component*> s_Running;

/// Visits those that a callback enables, too.
template <typename Visit>
void ForEachRunning(Visit visit)
{
    // Goes by index and asks for the size each time, since a callback that enables a component can
    // make the vector grow and move.
    for (std::size_t i = 0; i < s_Running.size(); ++i)
    {
        if (Component* component = s_Running[i])
            visit(*component);
    }
}

/// Visits only those that were running at the outset, so one that is switched off and on is not visited twice.
template <typename Visit>
void ForEachRunningOnce(Visit visit)
{
    for (std::size_t i = 0, count = s_Running.size(); i < count; ++i)
    {
        if (Component* component = s_Running[i])
            visit(*component);
    }
}

} // namespace

Transform& Component::GetTransform() const
{
    return Owner().GetTransform();
}

const std::string& Component::Name() const
{
    return Owner().Name();
}

void Component::SetEnabled(bool enabled)
{
    m_Enabled = enabled;
    // Before waking only the flag is kept; Refresh reads it once the object becomes active.
    if (m_Awake)
        Refresh();
}

void Component::DestroyNow()
{
    if (std::exchange(m_Ending, true))
        return;
    End();
    Unregister();
    Owner().Bury(*this);
}

void Component::Call(void (Component::*callback)())
{
    Log::Guard([&] { (this->*callback)(); });
}

void Component::Refresh()
{
    const auto isActive = [this] { return !m_Ending && m_Owner->ActiveInHierarchy(); };
    if (!m_Awake && isActive())
    {
        // Set before the call, so that an Awake that leads back into Refresh does not wake the
        // component twice.
        m_Awake = true;
        Call(&Component::Awake);
    }

    // Worked out after Awake, which may have disabled or destroyed the component.
    const bool shouldRun = m_Enabled && isActive();
    if (shouldRun == IsRunning())
        return;
    // The list changes before the callback, so IsRunning already tells the new state there and a
    // nested Refresh finds nothing to repeat.
    shouldRun ? ComponentLoop::Add(*this) : ComponentLoop::Remove(*this);
    Call(shouldRun ? &Component::OnEnable : &Component::OnDisable);
}

void Component::End()
{
    // With this set Refresh can only stop the component, which brings OnDisable before OnDestroy.
    m_Ending = true;
    Refresh();
    if (std::exchange(m_Ended, true))
        return;
    if (m_Awake)
        Call(&Component::OnDestroy);
    CancelTasks();
}

void ComponentLoop::Start()
{
    CloseGaps();
    ForEachRunning([](Component& component) {
        if (!std::exchange(component.m_Started, true))
            component.Call(&Component::Start);
    });
}

void ComponentLoop::Update()
{
    ForEachRunningOnce([](Component& component) {
        // A component enabled during this frame's updates has not started, so its first Update
        // waits for the next frame.
        if (component.m_Started)
            component.Call(&Component::Update);
    });
}

void ComponentLoop::LateUpdate()
{
    ForEachRunningOnce([](Component& component) {
        if (component.m_Started)
            component.Call(&Component::LateUpdate);
    });
}

void ComponentLoop::PreRender()
{
    ForEachRunningOnce([](Component& component) { component.Call(&Component::OnPreRender); });
}

void ComponentLoop::Pause(bool paused)
{
    ForEachRunningOnce([=](Component& component) { Log::Guard([&] { component.OnApplicationPause(paused); }); });
}

void ComponentLoop::Quit()
{
    // Asks for all components, as disabled ones are not in s_Running. A handle turns empty if an
    // earlier callback destroyed its component.
    for (const Handle<Component> component : FindObjects<Component>())
    {
        if (component && component->m_Awake)
            component->Call(&Component::OnApplicationQuit);
    }
}

void ComponentLoop::Add(Component& component)
{
    component.m_RunningIndex = s_Running.size();
    s_Running.push_back(&component);
}

void ComponentLoop::Remove(Component& component)
{
    s_Running[std::exchange(component.m_RunningIndex, Component::k_NotRunning)] = nullptr;
}

void ComponentLoop::CloseGaps()
{
    if (std::erase(s_Running, nullptr) == 0)
        return;
    // Indices must follow the move: from A, null, B the list becomes A, B, and B's index drops
    // from 2 to 1.
    for (std::size_t i = 0; i < s_Running.size(); ++i)
        s_Running[i]->m_RunningIndex = i;
}

} // namespace Engine
