#pragma once

#include "battle/pawn/PawnQuery.h"
#include "battle/state/BattleState.h"
#include "engine/entities/World.h"

namespace Brn::Core::Battle
{

/// Base of the systems that run once for each logic frame, in the world's first update after it has started.
class BattleLogicSystemBase : public Engine::System
{
public:
    /// It starts level with the clock, which may have run before this battle began: it owes no earlier frames.
    explicit BattleLogicSystemBase(Engine::World& world) : System(world), m_LogicFrame(BattleDotsUtils::Frame()) {}

protected:
    virtual void RunJob() = 0;

private:
    void OnUpdate() final
    {
        if (BattleDotsUtils::NeedUpdate(m_LogicFrame))
            RunJob();
    }

    std::int32_t m_LogicFrame; ///< The last logic frame that this system has run.
};

} // namespace Brn::Core::Battle
