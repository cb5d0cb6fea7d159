#pragma once

#include "engine/core/Delegate.h"

#include <memory>

namespace TqGame::Graph
{

class Graphs;

/// The result of one update. None and Running keep an action with its agent; the others end it.
enum class Status : std::int32_t
{
    None,
    Running,
    Success,
    Failure,
    Interrupt
};

/// What the scripts give an agent. The agent keeps it alive; actions only refer to it.
class IActorBase
{
public:
    virtual ~IActorBase() = default;

    virtual void Enable(std::int64_t proxyId) = 0;
    virtual void Disable(std::int64_t proxyId) = 0;
};

class IBlackboard
{
public:
    virtual ~IBlackboard() = default;

    /// Told the status of every update, Running included.
    virtual void SetResult(Status status) = 0;
};

/// A marker that the scripts may use as the visited type of a broadcast.
class IEventHandler
{
public:
    virtual ~IEventHandler() = default;
};

/// Something that an agent, a composite or a flow node runs: constructed once, run, updated once a frame until it
/// ends, completed and disposed. Always held by shared_ptr. Any of its callbacks may dispose it.
class IActionBase : public std::enable_shared_from_this<IActionBase>
{
public:
    using Callback = Engine::Action<bool>;

    /// Is offered each leaf of an action tree.
    using Visitor = Engine::Action<IActionBase&>;

    virtual ~IActionBase() = default;

    /// These two return the action itself.
    virtual IActionBase& Construct(Graphs& graphs, const std::shared_ptr<IActorBase>& actor,
                                   const std::shared_ptr<IBlackboard>& blackboard) = 0;
    virtual IActionBase& SetCallback(Callback callback) = 0;

    virtual void Run() = 0;
    virtual Status Update() = 0;
    virtual void Complete(bool success) = 0;
    virtual void Dispose() = 0;

    /// Calls `visitor` with each leaf that is a `T`.
    template <typename T>
    void ProcessEvent(const Engine::Action<T*>& visitor)
    {
        Accept(VisitorOf<T>(visitor));
    }

    /// The form of ProcessEvent that an action implements. A composite passes the visitor on and never offers itself.
    virtual void Accept(const Visitor& visitor) = 0;

    [[nodiscard]] virtual std::shared_ptr<IBlackboard> GetBlackBoard() const = 0;
    [[nodiscard]] virtual std::int32_t StepID() const { return 0; }

    [[nodiscard]] virtual std::string ToString() const
    {
        const Engine::Type type = Engine::Type::OfObject(*this);
        return type ? type.FullName() : Engine::TypeName<IActionBase>();
    }

    template <typename T>
    [[nodiscard]] static Visitor VisitorOf(Engine::Action<T*> visitor)
    {
        return [visitor = std::move(visitor)](IActionBase& leaf) {
            if (T* match = dynamic_cast<T*>(&leaf); match && visitor)
                visitor(match);
        };
    }
};

} // namespace TqGame::Graph
