/*
 * Declares the orders as plain data, each with an Execude that applies it later. Some keep the
 * pawn's guid and resolve it when they run; the others hold an Entity that was resolved when the
 * order was queued. The functions that queue them fill in every field.
 */
#pragma once

#include "battle/data/BattleDotsData.h"
#include "foundation/command/TaskCommand.h"

// The commands behind BattleCommandUtils, which says what each does.
namespace Brn::Core::Battle
{

using TqGame::TqTask::TaskCommand;

struct CMD_SetEntityDestination final : TaskCommand<CMD_SetEntityDestination>
{
    void Execude() override;

    std::int64_t EntityGuid = 0;
    bool searchPath = false;
    // Where the path search and the remaining distance are measured from; the pawn itself is not
    // moved there.
    Vector3 SourcePosition{};
    Vector3 Destination{};
    float StopDistance = 0;
};

struct CMD_SetEntityTurnToTarget final : TaskCommand<CMD_SetEntityTurnToTarget>
{
    void Execude() override;

    std::int64_t EntityGuid = 0;
    Vector3 Position{};
    Vector3 RootTransOffset{};
};

struct CMD_SetEntityDead final : TaskCommand<CMD_SetEntityDead>
{
    void Execude() override;
    // The other commands here keep the base class's answer.
    [[nodiscard]] bool IsFastCmd() const override { return true; }

    std::int64_t EntityGuid = 0;
};

struct CMD_PlayAnimation final : TaskCommand<CMD_PlayAnimation>
{
    void Execude() override;

    Engine::Entity entity;
    std::int32_t AnimationID = 0;
    float duration = 0;
    float AnimationSpeed = 0;
};

struct CMD_SetAnimationSpeed final : TaskCommand<CMD_SetAnimationSpeed>
{
    void Execude() override;

    Engine::Entity Entity;
    float Duration = 0;
    float AnimationSpeed = 0;
};

struct CMD_RemoveCollider final : TaskCommand<CMD_RemoveCollider>
{
    void Execude() override;

    Engine::Entity Entity;
};

struct CMD_SetEntityPosition final : TaskCommand<CMD_SetEntityPosition>
{
    void Execude() override;

    Engine::Entity Entity;
    Vector3 Position{};
};

struct CMD_SetEntityPropertyData final : TaskCommand<CMD_SetEntityPropertyData>
{
    void Execude() override;

    std::int64_t Guid = 0;
    // Replaces the pawn's whole component, so a field left at 0 becomes 0 there too.
    LPawnPropertyData propertyData;
};

struct CMD_SetEntityCollisionEnabled final : TaskCommand<CMD_SetEntityCollisionEnabled>
{
    void Execude() override;

    Engine::Entity Entity;
    bool Enabled = false;
};

} // namespace Brn::Core::Battle
