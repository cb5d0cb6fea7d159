#pragma once

#include "app/managers/event/EventManager.h"

namespace Brn
{

/// Tells the listeners of ON_EVENT_CALL that an event of that class has been raised.
void AnnounceEvent(const std::string& eventName);

/// Base of an event class `T` that is raised through the app's event manager, and announced afterwards.
template <typename T>
class COMMON_EVENT : public TqGame::AOT::COMMON_EVENT<T>
{
public:
    virtual void Call()
    {
        TqGame::AOT::COMMON_EVENT<T>::Call();
        AnnounceEvent(Engine::TypeOf<T>().Name());
    }
};

/// Raised after every battle event and every Brn::COMMON_EVENT, with the short name of its class.
class ON_EVENT_CALL final : public COMMON_EVENT<ON_EVENT_CALL>
{
public:
    static void InstanceCall(std::string_view eventName)
    {
        Get().m_EventName = eventName;
        Get().Call();
    }

    [[nodiscard]] const std::string& EventName() const { return m_EventName; }

    /// It does not announce itself.
    void Call() override { TqGame::AOT::COMMON_EVENT<ON_EVENT_CALL>::Call(); }

private:
    std::string m_EventName;
};

} // namespace Brn
