#pragma once

#include "crowd/animation/CrowdUnitAsset.h"

namespace Sample
{

/// The soldier's motions, which are named "idle", "walk" and "attack".
enum SoldierMotion : std::int32_t
{
    SoldierIdle,
    SoldierWalk,
    SoldierAttack
};

/// Models, animates and bakes a swordsman of about 100 triangles: three LODs, an imposter and a sword. He is 1.9 tall,
/// stands on the origin and faces +z. The runtime must be running, with or without graphics.
[[nodiscard]] std::shared_ptr<Stanlo::Animation::CrowdUnitAsset> MakeSoldier(Engine::Color teamColor,
                                                                             std::string name = "Soldier");

} // namespace Sample
