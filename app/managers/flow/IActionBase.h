#pragma once

#include "engine/core/Delegate.h"

#include <memory>

// The time-based action runtime. Unlike TqGame::Graph, an update takes seconds and answers only whether the action has
// finished; composites call their own callbacks; and nothing is caught or logged.
namespace TqGame::AOT::Flow
{

class IActorBase
{
public:
    virtual ~IActorBase() = default;

    virtual void Enable(std::int64_t proxyId) = 0;
    virtual void Disable(std::int64_t proxyId) = 0;
};

/// Carried for the scripts; the runtime never reads it.
class IBlackboard
{
public:
    virtual ~IBlackboard() = default;
};

class IActionBase
{
public:
    virtual ~IActionBase() = default;

    /// These two return the action itself.
    virtual IActionBase& Construct(const std::shared_ptr<IActorBase>& actor,
                                   const std::shared_ptr<IBlackboard>& blackBoard) = 0;
    virtual IActionBase& SetCallback(Engine::Action<> callback) = 0;

    virtual void Run() = 0;

    /// True when it has finished.
    virtual bool Update(float deltaTime) = 0;

    /// Only tells it. It ends when its own update says so.
    virtual void Interrupt() = 0;
    virtual void Release() = 0;
    [[nodiscard]] virtual std::shared_ptr<IBlackboard> GetBlackBoard() const = 0;
};

} // namespace TqGame::AOT::Flow
