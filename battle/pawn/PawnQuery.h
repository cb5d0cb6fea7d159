#pragma once

#include "battle/data/BattleDotsData.h"
#include "engine/entities/EntityQuery.h"

namespace Brn::Core::Battle
{

/// A query over the pawns that have `Ts` and have not been removed, nor carry anything of `none`.
template <typename... Ts>
class PawnQuery : public Engine::EntityQuery
{
public:
    explicit PawnQuery(Engine::EntityStore& store, Engine::ComponentList none = {})
        : EntityQuery(store, Engine::Components<Ts...>(), AndReleased(std::move(none)))
    {
        // Whoever needs a pawn's type has no use for one whose spawn has not brought it yet.
        if constexpr ((std::same_as<Ts, LPawnData_Setting> || ...))
            Except(LPawnData_Setting{0});
    }

private:
    static Engine::ComponentList AndReleased(Engine::ComponentList none)
    {
        none.push_back(&Engine::ComponentTypeOf<PawnTag_Released>());
        return none;
    }
};

} // namespace Brn::Core::Battle
