/*
 * Looks up, calls and drops listener groups by key, in an order that lets listeners change the hub
 * meanwhile.
 */
#include "foundation/event/Events.h"

namespace TqGame::Common::Event
{

void Events::RemoveAllListeners(std::string_view key)
{
    if (const auto found = m_Events.find(key); found != m_Events.end())
        std::ignore = m_Events.extract(found); // the listeners are destroyed once the map is whole again
}

void Events::Clear()
{
    // The map is already empty when the old groups die, so a destructor that re-enters finds no
    // half-cleared state.
    std::ignore = std::exchange(m_Events, {});
}

std::shared_ptr<Event<>> Events::Find(std::string_view key) const
{
    const auto found = m_Events.find(key);
    return found == m_Events.end() ? nullptr : found->second;
}

bool Events::Dispatch(std::string_view key, const Message& message) const
{
    // This shared copy keeps the group alive if a listener removes its key.
    const std::shared_ptr<Event<>> group = Find(key);
    return group && group->Call(message);
}

} // namespace TqGame::Common::Event
