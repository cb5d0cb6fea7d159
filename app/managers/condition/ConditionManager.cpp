#include "app/managers/condition/ConditionManager.h"

#include <algorithm>

namespace TqGame::AOT::Condition
{

bool ConditionBase::Active()
{
    if (m_Dirty)
    {
        m_Active = Check();
        m_Dirty = false;
    }
    return m_Active;
}

void ConditionBase::Init(ConditionManager* manager, std::int32_t id)
{
    m_Manager = manager;
    m_Id = id;
    m_Dirty = true;
    OnCreate();
}

void ConditionBase::SetDirty()
{
    m_Dirty = true;
    if (m_Manager != nullptr)
        m_Manager->Call(m_Id);
}

void ConditionManager::AddCondition(std::int32_t id, std::shared_ptr<ConditionBase> condition)
{
    std::ignore = Engine::Deref(condition, "condition");
    if (m_Conditions.contains(id))
        return;
    m_Conditions.emplace(id, condition);
    condition->Init(this, id);
}

bool ConditionManager::Check(std::int32_t id)
{
    if (id == 0)
        return true;
    const auto found = m_Conditions.find(id);
    if (found == m_Conditions.end())
        return false;
    const std::shared_ptr<ConditionBase> condition = found->second; // its test may remove it
    return condition->Active();
}

void ConditionManager::Call(std::int32_t id)
{
    const auto found = m_Events.find(id);
    if (found == m_Events.end())
        return;
    const std::vector<Listener> listeners = found->second.m_Handler; // as they were when the call began
    const bool active = Check(id);
    for (const Listener& listener : listeners)
        listener(id, active);
}

ConditionManager::Listener ConditionManager::AddListener(std::int32_t id, Listener listener)
{
    m_Events[id].m_Handler.push_back(listener);
    return listener;
}

void ConditionManager::RemoveListener(std::int32_t id, const Listener& listener)
{
    const auto found = m_Events.find(id);
    if (found == m_Events.end())
        return;
    std::vector<Listener>& handler = found->second.m_Handler;
    if (const auto latest = std::ranges::find(handler.rbegin(), handler.rend(), listener); latest != handler.rend())
        handler.erase(std::next(latest).base());
}

void ConditionManager::OnExit()
{
    const auto conditions = std::exchange(m_Conditions, {});
    for (const auto& [id, condition] : conditions)
        condition->Dispose();
    m_Events.clear();
}

} // namespace TqGame::AOT::Condition
