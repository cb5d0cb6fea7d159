#pragma once

#include "battle/pawn/SquadList.h"

namespace Engine
{
class Template;
}

namespace Stanlo::Crowd::Rendering
{
class AMassProxy;
}

namespace Brn::Core::Battle
{

using Stanlo::Crowd::Rendering::AMassProxy;
using SquadLists = std::vector<std::unique_ptr<SquadList>>;

/// Owns what one battle draws its pawns with: the crowd proxy, the squads, the loader and the settings of each type.
/// It outlives its battle by the rest of a frame, and from then on touches nothing but its own.
class BattleRenderManager final : public Engine::Component
{
public:
    /// That of the current battle; an empty one without a battle.
    [[nodiscard]] static const CommonSettingMap& CommonEntitySettingMap();

    /// For BattleDotsUtils::Init and Dispose.
    static void SetCurrent(Engine::Handle<BattleRenderManager> manager);

    void Init(const BattleInitData& InitData);

    /// A later row replaces an earlier one of its type. A missing list is logged, and counts as empty.
    void InitCommonSetting(const std::optional<std::vector<CommonSettingData>>& settings);

    [[nodiscard]] const std::shared_ptr<AMassProxy>& MassProxy() const { return m_MassProxy; }
    [[nodiscard]] const std::shared_ptr<IBattleRenderResLoader>& ResLoader() const { return m_ResLoader; }

    /// In the order the types were first spawned.
    [[nodiscard]] const SquadLists& AllSquadList() const { return m_SquadLists; }

    /// The null entity when the data is wrong, which is logged, or when the battle ends while the asset loads.
    Engine::Task<Entity> CreateCoreBattleEntity(const BattleEntitySpawnData& data);

    /// Takes the pawn out of the battle at once and frees its slot. Its entity goes a few frames later.
    void RemoveCoreBattleEntity(Entity e);

    /// Null when the proxy is full. The first time, that is logged.
    [[nodiscard]] std::shared_ptr<FSquadData> AllocateSquad(const std::shared_ptr<CrowdUnitAsset>& unitAsset,
                                                            std::int32_t length);

    /// Both give -1 until a pawn of that type has been drawn by the crowd renderer.
    [[nodiscard]] std::int32_t GetAnimationClipIndex(std::int32_t typeID, std::string_view stateName) const;
    [[nodiscard]] float GetAnimationDuration(std::int32_t typeID, std::int32_t stateIndex) const;

private:
    using Self = Engine::Handle<BattleRenderManager>;

    // Not methods, which would be cancelled with the manager: a spawn that outlasts its battle gives the null entity.
    static Engine::Task<Entity> CreateEntity(Self self, BattleEntitySpawnData data);
    static Engine::Task<Entity> CreateGpuSkinEntity(Self self, BattleEntitySpawnData data);
    static Engine::Task<Entity> CreateSceneObjectEntity(Self self, BattleEntitySpawnData data);

    void OnDestroy() override;

    [[nodiscard]] SquadList* FindSquadList(std::int32_t typeID) const;
    void FreeSlotOf(Entity pawn) const;
    void PlaceSceneObject(const Engine::Template& source, const BattleEntitySpawnData& data, std::int64_t guid) const;

    std::shared_ptr<AMassProxy> m_MassProxy;
    std::shared_ptr<IBattleRenderResLoader> m_ResLoader;
    CommonSettingMap m_Settings;
    SquadLists m_SquadLists;
    bool m_ProxyIsFull = false;
};

namespace BattleDotsUtils
{

/// These three are null without a battle.
[[nodiscard]] Engine::Handle<BattleRenderManager> RenderManager();
[[nodiscard]] std::shared_ptr<AMassProxy> MassProxy();
[[nodiscard]] const SquadLists* AllSquadList();

/// The new pawn's guid, or 0 when none was made. It joins the battle at the next EcsUtils::Update.
Engine::Task<std::int64_t> CreateCoreBattleEntity(BattleEntitySpawnData data);
void RemoveCoreBattleEntity(Entity e);

[[nodiscard]] std::shared_ptr<FSquadData> AllocateSquad(const std::shared_ptr<CrowdUnitAsset>& unitAsset,
                                                        std::int32_t length = k_SquadCapacity);

} // namespace BattleDotsUtils
} // namespace Brn::Core::Battle
