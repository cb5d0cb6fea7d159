#pragma once

#include <utility>

namespace Engine
{

/// Runs an action on every way out of a scope: a return, an exception, or the cancellation of a suspended task.
template <typename Action>
class [[nodiscard]] ScopeExit
{
public:
    explicit ScopeExit(Action action) : m_Action(std::move(action)) {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    ~ScopeExit() { m_Action(); }

private:
    Action m_Action;
};

} // namespace Engine
