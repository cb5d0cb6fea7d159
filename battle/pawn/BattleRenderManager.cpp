/*
 * Spawns and removes the pawns of one battle, and holds the squads, loader and settings they are
 * drawn with. A request enters through BattleDotsUtils, goes to the current manager and splits by
 * render type: a crowd pawn takes a slot in a squad of its type, a scene object pawn gets an
 * entity and, unless its object is supplied, an instance of a prefab. Both paths may wait for an
 * asset, so they check afterwards that their battle is still the running one. Removal tags the
 * pawn, frees its slot and queues the destruction of its entity, in that order.
 */
#include "battle/pawn/BattleRenderManager.h"

#include "battle/event/BattleEvents.h"
#include "battle/pawn/PawnFactory.h"
#include "battle/state/BattleState.h"
#include "crowd/rendering/AMassProxy.h"
#include "ecs/EcsUtils.h"
#include "engine/core/Log.h"
#include "engine/scene/Template.h"
#include "foundation/command/TaskCommandUtils.h"
#include "foundation/utils/Extensions.h"
#include "foundation/utils/Logger.h"

using namespace Engine;
using namespace TqGame;
using namespace TqGame::TqEcs;

namespace Brn::Core::Battle
{
namespace
{

// The manager that the static functions work on. Empty means that there is no battle.
Handle<BattleRenderManager> s_Current;

// A spawn that waited for an asset may resume when its manager is gone, when another battle has
// replaced it, or when the battle state is no longer set up. Each of the three tests covers one of
// these.
bool IsInBattle(Handle<BattleRenderManager> manager)
{
    return manager && manager == s_Current && BattleDotsUtils::Inited();
}

} // namespace

const CommonSettingMap& BattleRenderManager::CommonEntitySettingMap()
{
    // Static, because the function returns a reference that has to outlive the call.
    static const CommonSettingMap s_Empty;
    return s_Current ? s_Current->m_Settings : s_Empty;
}

void BattleRenderManager::SetCurrent(Handle<BattleRenderManager> manager)
{
    s_Current = manager;
}

void BattleRenderManager::Init(const BattleInitData& InitData)
{
    m_MassProxy = AMassProxy::Init(Stanlo::Crowd::Rendering::ERenderMode::E_ECS, InitData.MaxEntityCount);
    // Shared with whoever supplied it, yet OnDestroy disposes it, unless the next battle's manager
    // holds the same one.
    m_ResLoader = InitData.ResLoader;
    InitCommonSetting(InitData.ArrCommonEntitySetting);
}

void BattleRenderManager::InitCommonSetting(const std::optional<std::vector<CommonSettingData>>& settings)
{
    // Emptied first, so that a missing list does not leave the rows of an earlier call in force.
    m_Settings = {};
    if (!settings)
        return Logger::LogError("没有配置通用实体设置 !");
    for (const CommonSettingData& row : *settings)
        m_Settings.Set(row);
}

void BattleRenderManager::OnDestroy()
{
    if (m_MassProxy)
        m_MassProxy->Dispose();

    // A battle that was started in the frame in which this one ended may have been given the same loader.
    const bool isInherited = s_Current && s_Current.Get() != this && s_Current->m_ResLoader == m_ResLoader;
    // While this manager is still the current one, or when there is none, nobody can have
    // inherited the loader, and it is disposed here.
    if (m_ResLoader && !isInherited)
        m_ResLoader->Dispose();
}

Task<Entity> BattleRenderManager::CreateCoreBattleEntity(const BattleEntitySpawnData& data)
{
    // The coroutine takes the data by value. The caller's reference may be dead by the time an
    // asset has loaded.
    return CreateEntity(this, data);
}

Task<Entity> BattleRenderManager::CreateEntity(Self self, BattleEntitySpawnData data)
{
    if (data.RenderType == E_EntityRenderType::SceneObject)
        co_return co_await CreateSceneObjectEntity(self, std::move(data));
    if (data.RenderType == E_EntityRenderType::GpuSkin)
        co_return co_await CreateGpuSkinEntity(self, std::move(data));

    // None gives two log lines, this one and the next. An unknown type gives the second alone.
    if (data.RenderType == E_EntityRenderType::None)
        Logger::LogError(Format("传入了错误的类型：{0}", data.RenderType));
    Logger::LogError(Format("[{0}]未指定生成渲染类型：{1}", data.TypeID, data.RenderType));
    co_return Entity();
}

Task<Entity> BattleRenderManager::CreateGpuSkinEntity(Self self, BattleEntitySpawnData data)
{
    // Once a type has its list, further spawns skip the load and run through without waiting.
    if (!self->FindSquadList(data.TypeID))
    {
        if (data.AssetName.empty())
        {
            Logger::LogError(Format("未配置GpuSkin资源： {0}", data.TypeID));
            co_return Entity();
        }

        // A copy of the shared pointer keeps the loader object alive during the wait, even if the
        // manager goes meanwhile.
        const auto loader = self->m_ResLoader;
        const auto loading = Deref(loader, "battle's loader").LoadAsset<CrowdUnitAsset>(data.AssetName);
        const auto unit = co_await loading;
        // This has to come before the next use of self, which may have been destroyed during the
        // wait.
        if (!IsInBattle(self))
            co_return Entity();
        // No list is made after a failed load, so the next spawn of this type tries to load again.
        if (!unit)
        {
            Log::Error("[GpuSkinManager]：没有配置名字为：" + data.AssetName + " 的资源！");
            co_return Entity();
        }

        // Of the spawns that waited for the same type, the first to resume makes the list.
        if (!self->FindSquadList(data.TypeID))
            self->m_SquadLists.push_back(std::make_unique<SquadList>(unit, data.TypeID, k_SquadCapacity));
    }
    // The list is sure to exist here: it was found above, or added after the load with no wait in
    // between. The test also covers spawns that skipped the load.
    co_return IsInBattle(self) ? self->FindSquadList(data.TypeID)->CreateGpuSkinEntity(data) : Entity();
}

Task<Entity> BattleRenderManager::CreateSceneObjectEntity(Self self, BattleEntitySpawnData data)
{
    if (data.AssetName.empty())
    {
        Logger::LogError(Format("未配置预制资源： {0}", data.TypeID));
        co_return Entity();
    }
    if (!IsInBattle(self))
        co_return Entity();

    const Entity pawn = BattleDotsUtils::CreateSceneObjectRenderEntity(data, self->m_Settings[data.TypeID]);
    // The caller has supplied the object, so there is no prefab to load.
    if (data.CatchedObject)
        co_return pawn;

    const auto loader = self->m_ResLoader;
    const auto loading = Deref(loader, "battle's loader").LoadAsset<Template>(data.AssetName);
    const auto source = co_await loading;
    // The pawn was made before the wait, in a battle that has since ended, so its id is not handed
    // out.
    if (!IsInBattle(self))
        co_return Entity();
    // A failed load costs the pawn only its scene object: the entity exists already and is
    // returned all the same.
    if (source)
        self->PlaceSceneObject(*source, data, EcsUtils::ToLong(pawn));
    else
        Logger::LogError("预制：【" + data.AssetName + "】没有加载成功！？");
    co_return pawn;
}

void BattleRenderManager::PlaceSceneObject(const Template& source, const BattleEntitySpawnData& data,
                                           std::int64_t guid) const
{
    const Handle<SceneObject> instance = source.Instantiate(GetTransform());
    // Type 7, asset Orc and guid 42 give "[7]_Orc_42".
    instance->SetName(Format("[{0}]_{1}_{2}", data.TypeID, data.AssetName, guid));
    Extensions::SetPosition(instance, data.Transform.Position);
    Extensions::SetRotation(instance, data.Transform.Rotation);
    Extensions::SetLocalScale(instance, data.Transform.Scale);
    // Comes last, so that an instance of an inactive template wakes up already named and posed.
    instance->SetActive(true);

    // Raised later, so that the scripts have the guid from their spawn before they hear of it.
    const auto event = BATTLE_SYNC_CATCH_OBJECT::Get();
    // A pooled event keeps the values of its last use, so both fields must be set.
    event->Guid = guid;
    event->sceneObject = instance;
    // Call puts the event back into the pool, so nothing here may touch it after this line.
    TqTask::TaskCommandUtils::MainthreadCallBack({event, &BATTLE_SYNC_CATCH_OBJECT::Call});
}

void BattleRenderManager::RemoveCoreBattleEntity(Entity e)
{
    if (!e || !IsInBattle(this))
        return;
    // PawnQuery leaves out whatever has this tag, so the pawn drops out of those queries while its
    // entity lives on.
    EcsUtils::SetOrAddComponentData(e, PawnTag_Released{BattleDotsUtils::Frame()});
    // Must run while the entity still exists, since it reads the pawn's components.
    FreeSlotOf(e);
    BattleCommandUtils::RealDestroyEntity(e);
}

// Looks the slot up through the pawn's components, and searches every squad if that fails. A pawn
// that sits in no squad changes nothing.
void BattleRenderManager::FreeSlotOf(Entity pawn) const
{
    // Once its spawn has been played back, the pawn's own components name its squad and slot.
    if (const auto squad = EcsUtils::GetSharedComponentData<VPawnData_Squad>(pawn); squad.SquadEntity)
    {
        const SquadList* list = FindSquadList(squad.SquadTypeID);
        const std::int32_t slot = EcsUtils::GetComponentData<VPawnData_InSquadIndex>(pawn).InSuqadIndex;
        if (list && squad.Index >= 0 && squad.Index < std::ssize(list->ListCacheSquad()))
        {
            ViewSquadData& owner = *list->ListCacheSquad()[squad.Index];
            const std::span<const Entity> slots = owner.SquadPawnEntities();
            // The slot must still name this pawn. After a repeated removal it may belong to a
            // newer one, which would otherwise lose its place.
            if (slot >= 0 && slot < std::ssize(slots) && slots[slot] == pawn)
                return owner.OnPawnDead(slot);
        }
    }

    // Before that, only the squads know.
    for (const auto& list : m_SquadLists)
    {
        for (const auto& squad : list->ListCacheSquad())
        {
            // A squad enters the pawn in its table during the spawn, while the components wait in
            // the command buffer. A pawn that is removed in between is found here.
            const std::span<const Entity> slots = squad->SquadPawnEntities();
            if (const auto slot = std::ranges::find(slots, pawn); slot != slots.end())
                return squad->OnPawnDead(static_cast<std::int32_t>(slot - slots.begin()));
        }
    }
}

std::shared_ptr<FSquadData> BattleRenderManager::AllocateSquad(const std::shared_ptr<CrowdUnitAsset>& unitAsset,
                                                               std::int32_t length)
{
    if (!unitAsset)
    {
        Log::Error("资源错误：CrowdUnitAsset 为空 ！");
        return nullptr;
    }

    AMassProxy& proxy = Deref(m_MassProxy, "crowd proxy");
    auto squad = proxy.AllocateSquad(unitAsset, length > 0 ? length : k_SquadCapacity, k_Forward);
    // The exchange runs only when the allocation failed. It sets the flag and returns the old
    // value, so the second failure logs nothing.
    if (!squad && !std::exchange(m_ProxyIsFull, true))
        Log::Error("The crowd proxy's {0} slots are used up: further squads are not drawn.", proxy.MAX_ELEMENTCOUNT);
    return squad;
}

SquadList* BattleRenderManager::FindSquadList(std::int32_t typeID) const
{
    // At most one list exists for each type. The lists are held by unique_ptr, so the returned
    // pointer survives later additions.
    const auto found = std::ranges::find(m_SquadLists, typeID, &SquadList::TypeID);
    return found != m_SquadLists.end() ? found->get() : nullptr;
}

std::int32_t BattleRenderManager::GetAnimationClipIndex(std::int32_t typeID, std::string_view stateName) const
{
    const SquadList* list = FindSquadList(typeID);
    return list ? list->GetAnimationIndex(stateName) : -1;
}

float BattleRenderManager::GetAnimationDuration(std::int32_t typeID, std::int32_t stateIndex) const
{
    const SquadList* list = FindSquadList(typeID);
    return list ? list->GetAnimationTime(stateIndex) : -1;
}

Handle<BattleRenderManager> BattleDotsUtils::RenderManager()
{
    return s_Current;
}

std::shared_ptr<AMassProxy> BattleDotsUtils::MassProxy()
{
    return s_Current ? s_Current->MassProxy() : nullptr;
}

const SquadLists* BattleDotsUtils::AllSquadList()
{
    return s_Current ? &s_Current->AllSquadList() : nullptr;
}

Task<std::int64_t> BattleDotsUtils::CreateCoreBattleEntity(BattleEntitySpawnData data)
{
    if (!s_Current)
        co_return 0;
    // From here on only the task is used, not s_Current, which may name another manager after the
    // wait.
    const Task<Entity> spawning = s_Current->CreateCoreBattleEntity(data);
    co_return EcsUtils::ToLong(co_await spawning);
}

void BattleDotsUtils::RemoveCoreBattleEntity(Entity e)
{
    if (s_Current)
        s_Current->RemoveCoreBattleEntity(e);
}

std::shared_ptr<FSquadData> BattleDotsUtils::AllocateSquad(const std::shared_ptr<CrowdUnitAsset>& unitAsset,
                                                           std::int32_t length)
{
    // Expects a current manager. SquadList meets this, since it asks in the middle of a spawn that
    // has just passed IsInBattle.
    return s_Current->AllocateSquad(unitAsset, length);
}

} // namespace Brn::Core::Battle
