/*
 * Keeps one pool per template name in a registry and counts its users. Create and Release go in
 * pairs, as the last Release takes the pool out of the registry and disposes it. In between, Spawn
 * hands elements out, and Recycle takes them back, switched off and parented under the pool.
 */
#include "ui/UIBasePool.h"

#include "engine/scene/Template.h"
#include "ui/UIUtility.h"

namespace TqGame::UI
{

using namespace Engine;

namespace
{

StringMap<std::shared_ptr<UIBasePool>> s_Pools;

} // namespace

std::shared_ptr<UIBasePool> UIBasePool::Create(const std::shared_ptr<Template>& origin)
{
    if (!origin)
        return nullptr;
    std::shared_ptr<UIBasePool>& pool = s_Pools[origin->Name()];
    if (!IsLive(pool))
    {
        pool = std::make_shared<UIBasePool>();
        pool->m_Key = origin->Name();
        pool->m_Origin = origin;
        UIUtility::BindUnderRoot(pool, "UIBasePool-" + origin->Name());
    }
    ++pool->m_Depth;
    return pool;
}

void UIBasePool::Release(const std::shared_ptr<UIBasePool>& pool)
{
    // The count drops only for a live, registered pool, so a Release that comes after Clear
    // changes nothing.
    if (!IsLive(pool) || !s_Pools.contains(pool->m_Key) || --pool->m_Depth > 0)
        return;
    s_Pools.erase(pool->m_Key);
    pool->Dispose();
}

void UIBasePool::Clear()
{
    // The registry is emptied before the loop, so a hook that calls Create or Release cannot
    // change the map being walked.
    for (const auto& [key, pool] : std::exchange(s_Pools, {}))
    {
        if (IsLive(pool))
            pool->Dispose();
    }
}

std::shared_ptr<UIBase> UIBasePool::Spawn(RectTransform& parent)
{
    std::erase_if(m_Queue, [](const auto& idle) { return !IsLive(idle); });
    if (m_Queue.empty())
    {
        auto created = UIUtility::CreateUIBase<UIBase>(this, m_Origin);
        Deref(created, "pooled element").SetParent(parent.GetTransform(), true);
        return created;
    }

    auto ui = std::move(m_Queue.front());
    // Leaves the queue before SetActive runs hooks, so a nested Spawn cannot hand out the same
    // element.
    m_Queue.erase(m_Queue.begin());
    ui->SetParent(parent.GetTransform(), true);
    ui->SetActive(true);
    return ui;
}

void UIBasePool::Recycle(const std::shared_ptr<UIBase>& ui)
{
    if (!IsLive(ui))
        return;
    if (!*this)
        return ui->Dispose();

    // Queued last, so that its own OnDisable cannot spawn it again.
    ui->SetActive(false);
    // The hooks of SetActive may have disposed the element or this pool.
    if (!*ui || !*this)
        return;
    ui->SetParent(transform(), true);
    m_Queue.push_back(ui);
}

void UIBasePool::OnDispose()
{
    m_Queue.clear();
    m_Origin.reset();
}

} // namespace TqGame::UI
