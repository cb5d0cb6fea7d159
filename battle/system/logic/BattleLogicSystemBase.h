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
    explicit BattleLogicSystemBase(Engine::World& world) : System(world) {}

protected:
    virtual void RunJob() = 0;

private:
    void OnUpdate() final
    {
        if (BattleDotsUtils::NeedUpdate(m_LogicFrame))
            RunJob();
    }

    std::int32_t m_LogicFrame = 0;
};

} // namespace Brn::Core::Battle
