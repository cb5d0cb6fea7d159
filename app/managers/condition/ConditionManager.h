#pragma once

#include "app/core/ManagerBase.h"
#include "engine/core/Delegate.h"

#include <unordered_map>
#include <vector>

namespace TqGame::AOT::Condition
{

class ConditionManager;

/// A test that the scripts define, whose result is kept until the condition is marked dirty.
class ConditionBase
{
public:
    virtual ~ConditionBase() = default;

    [[nodiscard]] bool Dirty() const { return m_Dirty; }
    [[nodiscard]] std::int32_t Id() const { return m_Id; }

    /// The kept result, tested again first when it is stale.
    [[nodiscard]] bool Active();

    /// For the manager.
    void Init(ConditionManager* manager, std::int32_t id);
    void Dispose() { OnDispose(); }

    /// Marks it stale and tells its listeners at once.
    void SetDirty();

protected:
    ConditionBase() = default;

    [[nodiscard]] virtual bool Check() = 0;
    virtual void OnCreate() {}
    virtual void OnDispose() {}

private:
    bool m_Dirty = false;
    ConditionManager* m_Manager = nullptr; ///< Outlives the conditions that it holds.
    bool m_Active = false;
    std::int32_t m_Id = 0;
};

/// Numbered conditions and the listeners of each number.
class ConditionManager final : public ManagerBase
{
public:
    using Listener = Engine::Action<std::int32_t, bool>;

    /// An id that is taken keeps its first condition.
    void AddCondition(std::int32_t id, std::shared_ptr<ConditionBase> condition);

    /// True for 0, false for an id that is not registered.
    [[nodiscard]] bool Check(std::int32_t id);

    /// Tests the condition again and tells the id's listeners, in the order they came; nothing without listeners.
    void Call(std::int32_t id);

    Listener AddListener(std::int32_t id, Listener listener);

    /// Removes the latest equal one.
    void RemoveListener(std::int32_t id, const Listener& listener);

private:
    struct ConditionEvent
    {
        std::vector<Listener> m_Handler;
    };

    void OnExit() override;

    std::unordered_map<std::int32_t, ConditionEvent> m_Events;
    std::unordered_map<std::int32_t, std::shared_ptr<ConditionBase>> m_Conditions;
};

} // namespace TqGame::AOT::Condition
