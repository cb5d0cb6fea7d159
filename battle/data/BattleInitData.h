#pragma once

#include "battle/data/BattleDotsData.h"
#include "battle/data/BattleSetting.h"
#include "engine/core/Delegate.h"
#include "engine/scene/SceneObject.h"

// What the scripts hand to the battle core.
namespace Brn::Core::Battle
{

/// The scripts' way of loading what a battle needs: a BattleHitColorSetting, the shadow Material, CrowdUnitAssets and
/// Templates. It is disposed when its battle ends.
class IBattleRenderResLoader
{
public:
    virtual ~IBattleRenderResLoader() = default;

    /// Null when there is no such asset.
    template <std::derived_from<Engine::Asset> T>
    Engine::Task<std::shared_ptr<T>> LoadAsset(std::string assetName)
    {
        const auto loading = Load(Engine::TypeOf<T>(), std::move(assetName));
        co_return std::dynamic_pointer_cast<T>(co_await loading);
    }

    virtual void Dispose() = 0;

private:
    virtual Engine::Task<std::shared_ptr<Engine::Asset>> Load(Engine::Type type, std::string assetName) = 0;
};

struct BattleInitData
{
    std::string EcsWorldName = "Battle";
    Int3 MapSize{256};
    std::int32_t MaxEntityCount = 2048; ///< Sizes the crowd proxy, the snapshot and the event arrays.
    std::int32_t LogicFrameCountPerSeconds = 10;
    std::shared_ptr<IBattleRenderResLoader> ResLoader;
    std::optional<std::vector<CommonSettingData>> ArrCommonEntitySetting;
    Engine::Action<> OnLogicFrameUpdate; ///< Called as each logic frame starts, before its systems run.
};

enum class E_EntityRenderType : std::int32_t
{
    None,
    SceneObject, ///< Drawn as a scene object of its own, which the scripts move.
    GpuSkin      ///< Drawn by the crowd renderer.
};

struct BattleEntitySpawnData
{
    std::int32_t TypeID = 0;
    std::int32_t Star = 0;
    E_EntityRenderType RenderType = E_EntityRenderType::None;
    std::string AssetName; ///< Of the crowd unit asset or the template.
    UTransform Transform{Vector3(0)};
    Engine::Handle<Engine::SceneObject> CatchedObject; ///< An object to use instead of a copy of the template.
    Vector3 HitOffset{};
    Vector3 AttackOffset{};
    Vector3 EffectOffset{};
    float FlyHeight = 0; ///< Below 0.1, a crowd pawn takes part in collision.
};

/// Where a view stands between logic frames, for scripts that keep a clock of their own.
struct BattleFrameData
{
    static inline float LogicFrameTime = 0;

    BattleFrameData(std::int32_t logicFrame, float viewTime, float lastSyncTime)
        : LogicFrame(logicFrame),
          LogicTime(LogicFrameTime * static_cast<float>(logicFrame)),
          ViewTime(viewTime),
          ViewProgress(Saturate((viewTime - lastSyncTime) / (LogicTime - lastSyncTime)))
    {
    }

    [[nodiscard]] float LeftTime() const { return LogicTime - ViewTime; }

    std::int32_t LogicFrame;
    float LogicTime;
    float ViewTime;
    float ViewProgress;
};

} // namespace Brn::Core::Battle
