#include "app/managers/reddot/ReddotManager.h"

#include "app/core/App.h"

#include <deque>

namespace TqGame::AOT::Reddot
{

using namespace Engine;

namespace
{

/// Counts a walk for as long as it lasts; unlike a ScopeExit it allocates nothing, as the tick must not.
struct Walk
{
    explicit Walk(std::int32_t& walks) : Walks(++walks) {}
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;
    ~Walk() { --Walks; }

    std::int32_t& Walks;
};

} // namespace

std::shared_ptr<ReddotBase> ReddotBase::AddChild(std::shared_ptr<ReddotBase> node)
{
    std::ignore = Deref(node, "red dot");
    RefuseDuringWalk();
    children.push_back(node);
    node->Init(this);
    return node;
}

void ReddotBase::RemoveNode(const std::shared_ptr<ReddotBase>& node)
{
    RefuseDuringWalk();
    const auto found = std::ranges::find(children, node);
    if (!node || found == children.end())
        return;
    node->Dispose();
    children.erase(std::ranges::find(children, node)); // its OnDispose may have changed the list
    SetDirty();
}

void ReddotBase::SetDirty()
{
    for (ReddotBase* node = this; node != nullptr; node = node->parent)
        node->_dirty = true;
}

void ReddotBase::Reset()
{
    for (std::size_t index = 0; index < children.size(); ++index)
        children[index]->Reset();
    _dirty = false;
    _value = false;
    _count = 0;
}

void ReddotBase::Init(ReddotBase* parentNode)
{
    parent = parentNode;
    OnCreate();
    SetDirty();
}

void ReddotBase::Dispose()
{
    const auto disposed = std::exchange(children, {});
    for (const std::shared_ptr<ReddotBase>& child : disposed)
        child->Dispose();
    OnDispose();
}

void ReddotBase::UpdateData()
{
    if (!_dirty)
        return;
    _dirty = false;
    bool value = false;
    std::int32_t count = 0;
    {
        const Walk walk(m_Walks);
        for (std::size_t index = 0; index < children.size(); ++index)
        {
            const std::shared_ptr<ReddotBase> child = children[index];
            child->UpdateData();
            value = value || child->_value;
            count += child->_count;
        }
        Check(value, count);
    }
    if (value == _value && count == _count)
        return;
    _value = value;
    _count = count;
    if (Reddot::ReddotManager* manager = App::Reddot())
        manager->DispatchReddotValueChanged(*this);
}

std::shared_ptr<ReddotBase> ReddotBase::Find(const Delegate<bool(const ReddotBase&)>& predicate) const
{
    std::deque<const ReddotBase*> queue{this};
    while (!queue.empty())
    {
        const ReddotBase* node = queue.front();
        queue.pop_front();
        for (const std::shared_ptr<ReddotBase>& child : node->children)
        {
            if (predicate(*child))
                return child;
            queue.push_back(child.get());
        }
    }
    return nullptr;
}

void ReddotBase::RefuseDuringWalk() const
{
    if (m_Walks > 0)
        throw InvalidOperationException("The children of a red dot cannot change while they are walked.");
}

std::shared_ptr<ReddotBase> ReddotManager::AddReddot(std::shared_ptr<ReddotBase> reddot)
{
    return Deref(m_RootReddot, "red-dot root").AddChild(std::move(reddot));
}

void ReddotManager::OnEnter()
{
    m_RootReddot = std::make_shared<RootReddot>();
    m_Events = std::make_unique<Common::Event::Events>();
}

void ReddotManager::OnExit()
{
    if (m_RootReddot)
        m_RootReddot->Reset();
    if (m_Events)
        m_Events->Clear();
}

void ReddotManager::OnDispose()
{
    if (const auto root = std::exchange(m_RootReddot, nullptr))
        root->Dispose();
}

void ReddotManager::Update()
{
    if (!m_RootReddot)
        return;
    const std::shared_ptr<RootReddot> root = m_RootReddot; // a listener may restart the manager
    root->SetDirty();
    root->UpdateData();
}

Common::Event::Events& ReddotManager::Hub()
{
    return Deref(m_Events, "red-dot hub (the manager has not started)");
}

} // namespace TqGame::AOT::Reddot
