#pragma once

#include "crowd/rendering/AMassProxy.h"

namespace Stanlo::Crowd::Rendering
{

/// Puts a grid of units on the current proxy, for looking at a unit without a battle. Someone else must call the
/// proxy's FrameUpdate. Without a proxy, when it is refused its slots, and once its proxy has gone, it stays idle.
class Squad final : public Engine::Component
{
public:
    /// Row by row, centred on `position`.
    [[nodiscard]] static std::vector<Location> SpawnMembers(Engine::Vector3 position, Engine::Quaternion rotation,
                                                            std::uint32_t count_x, std::uint32_t count_y, float space,
                                                            std::uint32_t teamid);
    void CreateSquad(std::uint32_t teamid, Engine::Vector3 position, Engine::Quaternion rotation, std::uint32_t count_x,
                     std::uint32_t count_y, float space);

    void SetSelected(bool selected);
    void SetLOD(std::int32_t lod);
    void Update_Scale();

    void Read(const Engine::Field& field) override;

    std::uint32_t m_CountX = 0;
    std::uint32_t m_CountY = 0;
    float m_Space = 0;
    float m_Scale = 1;
    bool m_Selected = false;
    std::shared_ptr<Animation::CrowdUnitAsset> m_Unit;

private:
    void Start() override;
    void Update() override;

    static inline std::uint32_t m_uid = 0;

    bool m_AppliedSelected = false;
    std::weak_ptr<AMassProxy> m_Proxy;
    std::shared_ptr<FSquadData> m_SquadHandle;
    std::vector<TransformData> m_ECSSimulate;
};

} // namespace Stanlo::Crowd::Rendering
