#pragma once

#include "app/core/App.h"
#include "app/core/ManagerBase.h"
#include "foundation/event/Events.h"

namespace TqGame::AOT
{

/// The app-wide event hub. A message reaches the listeners of its exact class. Every start begins without listeners.
class EventManager final : public ManagerBase
{
public:
    /// Returns the listener, which is the way to remove a closure later.
    template <typename T>
    Common::Event::Listener<T> AddListener(Common::Event::Listener<T> listener)
    {
        return m_Events.AddListener<T>(std::move(listener));
    }

    template <typename T>
    void RemoveListener(const Common::Event::Listener<T>& listener)
    {
        m_Events.RemoveListener<T>(listener);
    }

    template <typename T>
    void RemoveAllListeners()
    {
        m_Events.RemoveAllListeners<T>();
    }

    /// `message` is an object or a pointer to one.
    template <typename T>
    void Call(T&& message)
    {
        m_Events.Call(std::forward<T>(message));
    }

private:
    void OnEnter() override { m_Events.Clear(); }
    void OnExit() override { m_Events.Clear(); }

    Common::Event::Events m_Events;
};

/// Base of an event class `T` that is raised through the event manager. Without a manager nothing happens.
template <typename T>
class COMMON_EVENT
{
public:
    virtual ~COMMON_EVENT() = default;

    static void AddListener(const Common::Event::Listener<T>& listener)
    {
        if (EventManager* events = App::Event())
            events->AddListener<T>(listener);
    }

    static void RemoveListener(const Common::Event::Listener<T>& listener)
    {
        if (EventManager* events = App::Event())
            events->RemoveListener<T>(listener);
    }

    void Call()
    {
        if (EventManager* events = App::Event())
            events->Call(static_cast<T&>(*this));
    }

    /// One shared instance, for events that need no object of their own.
    [[nodiscard]] static T& Get()
    {
        static T m_Instance;
        return m_Instance;
    }

    static void InstanceCall() { Get().Call(); }
};

} // namespace TqGame::AOT
