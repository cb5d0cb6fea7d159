#pragma once

#include "battle/data/BattleDotsData.h"
#include "engine/scene/SceneObject.h"
#include "foundation/event/Events.h"
#include "foundation/pool/ConcurrentPool.h"

namespace Brn
{
void AnnounceEvent(const std::string& eventName);
}

namespace Brn::Core::Battle
{

/// Base of the pooled event class `T`. Listeners stay until they are removed, across battles too. They must not keep
/// the event or its arrays: the next raise reuses them.
template <typename T>
class BATTLE_EVENT : public TqGame::TqTask::IConcurrentPoolItem
{
public:
    using Listener = TqGame::Common::Event::Listener<T>;

    /// Returns the listener, which is the way to remove a closure later.
    static Listener AddListener(Listener listener) { return Hub().template AddListener<T>(std::move(listener)); }
    static void RemoveListener(const Listener& listener) { Hub().template RemoveListener<T>(listener); }

    /// It keeps the values of its last use.
    [[nodiscard]] static std::shared_ptr<T> GetFromPool() { return Pool().Get(); }
    [[nodiscard]] static std::shared_ptr<T> Get() { return GetFromPool(); }
    static void InstanceCall() { Get()->Call(); }

    /// Calls the listeners, announces the raise and goes back to the pool. What a listener throws reaches the caller.
    void Call()
    {
        Hub().Call(static_cast<T&>(*this));
        AnnounceEvent(Engine::TypeOf<T>().Name());
        Pool().Put(Shared<T>());
    }

    void OnCreate() override {}
    void OnGet() override {}
    void OnPut() override {}
    [[nodiscard]] bool Recyclable() const override { return false; }

private:
    static TqGame::Common::Event::Events& Hub()
    {
        static TqGame::Common::Event::Events m_Events;
        return m_Events;
    }

    static TqGame::TqTask::ConcurrentPool<T>& Pool()
    {
        static TqGame::TqTask::ConcurrentPool<T> m_Pool;
        return m_Pool;
    }
};

struct BattleEnityStateChangeInfo
{
    std::int64_t Guid = 0;
    E_BattleEntityStateChange State = E_BattleEntityStateChange::None;
};

/// The pawns that have a flag in this logic frame. Not raised when none has.
struct BATTLE_ENTITY_STATE_CHANGED final : BATTLE_EVENT<BATTLE_ENTITY_STATE_CHANGED>
{
    /// Sets the count, and makes room for as many rows as the battle may have pawns.
    void ResetArray(std::int32_t length);

    [[nodiscard]] auto Rows() const { return std::span(StateChangeArray).first(StateChangeCount); }

    std::vector<BattleEnityStateChangeInfo> StateChangeArray;
    std::int32_t StateChangeCount = 0;
};

struct BattleEntityPositionInfo
{
    std::int64_t Guid = 0;
    Vector3 Position{};   ///< In this logic frame.
    UTransform Transfrom; ///< As last drawn.
};

/// Every live pawn, once a logic frame. Not raised when there is none.
struct BATTLE_ENTITY_POSITION_SYNC final : BATTLE_EVENT<BATTLE_ENTITY_POSITION_SYNC>
{
    void ResetArray(std::int32_t length);

    [[nodiscard]] auto Rows() const { return std::span(PositionInfoArray).first(PositionChangeCount); }

    std::vector<BattleEntityPositionInfo> PositionInfoArray;
    std::int32_t PositionChangeCount = 0;
};

/// Hands the scripts the scene object that was made for a pawn.
struct BATTLE_SYNC_CATCH_OBJECT final : BATTLE_EVENT<BATTLE_SYNC_CATCH_OBJECT>
{
    std::int64_t Guid = 0;
    Engine::Handle<Engine::SceneObject> sceneObject;
};

} // namespace Brn::Core::Battle
