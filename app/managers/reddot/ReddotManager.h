#pragma once

#include "app/core/ManagerBase.h"
#include "foundation/event/Events.h"

#include <vector>

namespace TqGame::AOT::Reddot
{

/// A notification badge in a tree: it is shown, with a count, by its own rule over what its children show. A node
/// is recomputed only while dirty, and marking a node dirty marks its ancestors too. Its children must not change
/// while they are walked: that is an InvalidOperationException, which ends the walk.
class ReddotBase
{
public:
    ReddotBase() = default;
    virtual ~ReddotBase() = default;
    ReddotBase(const ReddotBase&) = delete;
    ReddotBase& operator=(const ReddotBase&) = delete;

    [[nodiscard]] bool value() const { return _value; }
    [[nodiscard]] std::int32_t count() const { return _count; }
    [[nodiscard]] bool Dirty() const { return _dirty; }
    [[nodiscard]] ReddotBase* Parent() const { return parent; }
    [[nodiscard]] const std::vector<std::shared_ptr<ReddotBase>>& Children() const { return children; }

    /// Appends it, wakes it and marks it dirty with its ancestors. Returns it.
    std::shared_ptr<ReddotBase> AddChild(std::shared_ptr<ReddotBase> node);

    template <std::derived_from<ReddotBase> T>
    std::shared_ptr<T> AddChild(std::shared_ptr<T> node)
    {
        AddChild(std::shared_ptr<ReddotBase>(node));
        return node;
    }

    /// Disposes it and takes it out; this node is marked dirty, so that it drops the child's values.
    void RemoveNode(const std::shared_ptr<ReddotBase>& node);

    void SetDirty();

    /// Clears the flags and counts of the whole subtree, quietly.
    void Reset();

    /// For the manager and the tree.
    void Init(ReddotBase* parentNode);
    void Dispose();
    void UpdateData();

    /// Breadth first, below this node.
    [[nodiscard]] std::shared_ptr<ReddotBase> Find(const Engine::Delegate<bool(const ReddotBase&)>& predicate) const;

    template <std::derived_from<ReddotBase> T>
    void SetDirty()
    {
        if (const auto found = Find([](const ReddotBase& node) { return dynamic_cast<const T*>(&node) != nullptr; }))
            found->SetDirty();
    }

protected:
    virtual void OnCreate() {}

    /// Receives what the children aggregate to, and may change both.
    virtual void Check(bool& value, std::int32_t& count) = 0;
    virtual void OnDispose() {}

private:
    void RefuseDuringWalk() const;

    ReddotBase* parent = nullptr; ///< Owns this node.
    std::vector<std::shared_ptr<ReddotBase>> children;
    bool _dirty = false;
    bool _value = false;
    std::int32_t _count = 0;
    std::int32_t m_Walks = 0; ///< Walks of the children in progress.
};

/// Shows what its children aggregate to.
class RootReddot final : public ReddotBase
{
protected:
    void Check(bool&, std::int32_t&) override {}
};

/// The scripts' tree of red dots. Every frame it recomputes what was marked dirty and tells the listeners of each
/// node whose flag or count changed, keyed by the node's exact class.
class ReddotManager final : public ManagerBase, public IUpdatableManager
{
public:
    /// Null before the first start.
    [[nodiscard]] const std::shared_ptr<RootReddot>& Root() const { return m_RootReddot; }

    std::shared_ptr<ReddotBase> AddReddot(std::shared_ptr<ReddotBase> reddot);

    template <std::derived_from<ReddotBase> T>
    std::shared_ptr<T> AddReddot(std::shared_ptr<T> reddot)
    {
        AddReddot(std::shared_ptr<ReddotBase>(reddot));
        return reddot;
    }

    template <std::derived_from<ReddotBase> T>
    [[nodiscard]] std::shared_ptr<T> GetReddot() const
    {
        if (!m_RootReddot)
            return nullptr;
        return std::static_pointer_cast<T>(
            m_RootReddot->Find([](const ReddotBase& node) { return dynamic_cast<const T*>(&node) != nullptr; }));
    }

    template <std::derived_from<ReddotBase> T>
    void UpdataReddot()
    {
        if (const std::shared_ptr<T> found = GetReddot<T>())
            found->SetDirty();
    }

    template <std::derived_from<ReddotBase> T>
    Common::Event::Listener<T> AddListener(Common::Event::Listener<T> listener)
    {
        return Hub().AddListener<T>(std::move(listener));
    }

    template <std::derived_from<ReddotBase> T>
    void RemoveListener(const Common::Event::Listener<T>& listener)
    {
        Hub().RemoveListener<T>(listener);
    }

    template <std::derived_from<ReddotBase> T>
    void RemoveAllListeners()
    {
        Hub().RemoveAllListeners<T>();
    }

    /// For the tree.
    void DispatchReddotValueChanged(ReddotBase& reddot) { Hub().Call(reddot); }

private:
    void OnEnter() override;
    void OnExit() override;
    void OnDispose() override;
    void Update() override;

    [[nodiscard]] Common::Event::Events& Hub();

    std::unique_ptr<Common::Event::Events> m_Events;
    std::shared_ptr<RootReddot> m_RootReddot;
};

} // namespace TqGame::AOT::Reddot
