#pragma once

#include "battle/pawn/PawnQuery.h"
#include "engine/entities/World.h"

namespace Engine
{
class Material;
class Mesh;
} // namespace Engine

// The systems that put the battle on the screen, in every render frame.
namespace Brn::Core::Battle
{

class SquadList;

/// Writes a record for each live crowd pawn, packed from the start of its squad's slots, and has the proxy draw.
class VSyncRenderDataSystem final : public Engine::System
{
public:
    using System::System;

    /// The upload for one pawn type.
    void UpdateSquadList(const SquadList& sList);

private:
    void OnUpdate() override;

    PawnQuery<VPawnData_Squad, VPawnData_CurrentMotion, VPawnData_MotionState, VPawnData_Selected, UTransform,
              VPawnHitColor, LPawnPropertyData>
        m_PawnQuery{Entities()};
};

/// Draws a flat square just above the ground under each pawn that has the tag, all in one instanced draw.
class BlobShadowRenderSystem final : public Engine::System
{
public:
    explicit BlobShadowRenderSystem(Engine::World& world);

    /// It is kept for later battles. Null changes nothing.
    static void SetUpShadowMaterial(std::shared_ptr<Engine::Material> material);
    [[nodiscard]] static const std::shared_ptr<Engine::Material>& ShadowMaterial();
    [[nodiscard]] static bool Initialized() { return ShadowMaterial() != nullptr; }

private:
    void OnUpdate() override;

    PawnQuery<LPawnData_Position, UTransform, VPawnBlobShadowTag> m_EntityQuery{Entities()};
    std::shared_ptr<Engine::Mesh> m_shadowMesh;
    std::vector<Engine::Matrix4x4> m_Matrices;
};

} // namespace Brn::Core::Battle
