#pragma once

#include "app/managers/flow/IActionBase.h"

namespace TqGame::AOT::Flow
{

enum class ActionStatus : std::int32_t
{
    Idle,
    Enter,
    Running,
    Exit
};

/// The part of ActionBase that does not depend on the actor's type.
class LeafAction : public IActionBase
{
public:
    IActionBase& Construct(const std::shared_ptr<IActorBase>& actor,
                           const std::shared_ptr<IBlackboard>& blackBoard) final;
    void Run() final;
    bool Update(float deltaTime) final;
    void Interrupt() override { OnInterrupt(); }
    void Release() override;

    /// Both are a NotSupportedException, so a leaf can run only inside a composite.
    IActionBase& SetCallback(Engine::Action<> callback) final;
    [[nodiscard]] std::shared_ptr<IBlackboard> GetBlackBoard() const final;

protected:
    virtual void OnCreate() {}
    virtual void OnEnter() {}
    virtual bool OnUpdate(float /*deltaTime*/) { return true; }
    virtual void OnExit() {}
    virtual void OnInterrupt() {}
    virtual void OnRelease() {}

private:
    /// Keeps the actor if it is of the right type.
    virtual bool Adopt(const std::shared_ptr<IActorBase>& actor) = 0;

    ActionStatus m_Status = ActionStatus::Idle;
    bool m_HasActor = false;
    bool m_Exited = false; ///< OnExit has run since Run.
    bool m_Released = false;
};

/// Base of a leaf that works on actors of type `T`. With any other actor it finishes at once, running only OnExit.
template <typename T>
class ActionBase : public LeafAction
{
public:
    [[nodiscard]] std::shared_ptr<T> Actor() const { return m_Actor.lock(); }

private:
    bool Adopt(const std::shared_ptr<IActorBase>& actor) final
    {
        m_Actor = std::dynamic_pointer_cast<T>(actor);
        return !m_Actor.expired();
    }

    std::weak_ptr<T> m_Actor;
};

} // namespace TqGame::AOT::Flow
