/*
 * Keeps one listener list per event type in a map behind a shared mutex. Lookups share the lock,
 * while adding a list or taking the whole map needs it exclusively.
 */
#include "foundation/concurrentevent/ConcurrentEventCenter.h"

namespace TqGame::ConcurrentEvent
{

void ConcurrentEventCenter::Clear()
{
    // The map is swapped out first, so nodes are released without holding the center's lock.
    for (const auto& [key, list] : TakeLists())
    {
        while (const auto node = list->RemoveFirst([](const IConcurrentEventNode&) { return true; }))
            node->Release();
    }
}

void ConcurrentEventCenter::Dispose()
{
    // Drops the lists without releasing their nodes one by one, unlike Clear.
    TakeLists();
}

std::shared_ptr<ConcurrentEventList> ConcurrentEventCenter::FindList(Engine::Type key) const
{
    const std::shared_lock lock(m_Mutex);
    const auto found = m_Events.find(key);
    return found == m_Events.end() ? nullptr : found->second;
}

std::shared_ptr<ConcurrentEventList> ConcurrentEventCenter::GetOrAddList(Engine::Type key)
{
    const std::scoped_lock lock(m_Mutex);
    // Lookup and creation share one exclusive lock, so two threads adding the same key get the
    // same list.
    std::shared_ptr<ConcurrentEventList>& list = m_Events[key];
    if (!list)
        list = std::make_shared<ConcurrentEventList>();
    return list;
}

ConcurrentEventCenter::Lists ConcurrentEventCenter::TakeLists()
{
    const std::scoped_lock lock(m_Mutex);
    return std::exchange(m_Events, {});
}

IConcurrentEventCenter& ConcurrentEventUtils::CommonEventCenter()
{
    static ConcurrentEventCenter s_Center;
    return s_Center;
}

} // namespace TqGame::ConcurrentEvent
