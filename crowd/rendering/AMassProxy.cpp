/*
 * Keeps the current crowd proxy, hands out its unit slots to squads and records their work for
 * each frame. A new squad takes the slots at m_CacheAlloc, which only moves forward until Dispose,
 * and its first records go out through the virtual SpawnActors. FrameUpdate then takes the squads
 * one by one: cull, turn the counters into draw arguments, draw. All squads share one counter
 * buffer, so these steps must stay together for each squad. Dispose ends the proxy's use, and a
 * reset m_BatchRender marks that state.
 */
#include "crowd/rendering/AMassProxy.h"

#include "crowd/rendering/MassProxies.h"
#include "engine/assets/Resources.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Time.h"

namespace Stanlo::Crowd::Rendering
{

using namespace Engine;

namespace
{

constexpr Vector4 k_LodDistances{50, 80, 100, 150};
constexpr std::int32_t k_Counters = 20;
constexpr std::uint32_t k_ClipTimeSpread = 20; ///< Seconds, so that a squad does not move in lockstep.
// The lowest finite float rather than an infinity. Units without a location are put here.
constexpr Vector3 k_Nowhere{std::numeric_limits<float>::lowest()};

const PropertyId k_LodParams = "_LODParams";
const PropertyId k_TimeParam = "_TimeParam";

std::shared_ptr<AMassProxy> s_Instance;

void ForgetInstance()
{
    // This may destroy the proxy, whose destructor calls Dispose. The pointer is already empty by
    // then, so Dispose does not come back here.
    s_Instance.reset();
}

std::shared_ptr<AMassProxy> MakeProxy(ERenderMode mode, std::int32_t maxCount)
{
    switch (mode)
    {
    case ERenderMode::E_GPULinear:
        return std::make_shared<MassProxy_GPU>(maxCount);
    case ERenderMode::E_ECS:
        return std::make_shared<MassProxy_ECS>(maxCount);
    case ERenderMode::E_GPUBVH:
        return std::make_shared<MassProxy_BVH>(maxCount);
    }
    return nullptr;
}

} // namespace

std::shared_ptr<AMassProxy> AMassProxy::Init(ERenderMode mode, std::int32_t maxCount, ExtraBuffers proxyArray)
{
    if (std::shared_ptr<AMassProxy> created = MakeProxy(mode, maxCount))
    {
        // Reached only once the new proxy is built, so a constructor that throws leaves the
        // current one in place. A former proxy lives on if a caller still holds it.
        s_Instance = std::move(created);
        // Removing before adding keeps the callback registered once, however often Init runs.
        FrameLoop::OnShutdown().Remove(ForgetInstance);
        FrameLoop::OnShutdown().Add(ForgetInstance);
    }

    std::shared_ptr<AMassProxy> proxy = s_Instance;
    if (proxy)
    {
        // InitGpuBufferProxy calls each entry without a null check.
        std::erase(proxyArray, nullptr);
        proxy->m_GpuBufferProxyArray = std::move(proxyArray);
        // Virtual, so it is called here on the finished object and not from the constructor, and
        // after the array that it reads has been stored.
        proxy->InitGpuBufferProxy(maxCount);
    }
    return proxy;
}

std::shared_ptr<AMassProxy> AMassProxy::Instance()
{
    return s_Instance;
}

AMassProxy::AMassProxy(std::int32_t maxCount, ERenderMode mode)
    : MAX_ELEMENTCOUNT(maxCount),
      m_Mode(mode),
      m_TotalCache(maxCount, "Total Cache", false),
      m_CounterBuffer(k_Counters, "counters", false),
      m_OutlineMaterial(Resources::Load<Material>("crowd/crowd.rendering/materials/MatOutline.json")),
      m_SelQuadMaterial(Resources::Load<Material>("crowd/crowd.rendering/materials/MatSelQuad.json"))
{
    // -1 forces no level. The value is global and is also written by FSquadData::SetLOD, so a new
    // proxy clears a level forced earlier.
    ShaderValues::Globals().Set("_ForceLODValue", -1);
}

AMassProxy::~AMassProxy()
{
    // The derived part is gone by now, so an override of Dispose cannot run from here. After an
    // explicit Dispose this call returns at once.
    AMassProxy::Dispose();
}

std::shared_ptr<FSquadData> AMassProxy::AllocateSquad(const UnitHandle& confg, std::int32_t squadLength,
                                                      Vector3 spawnFwd)
{
    return AddSquad(confg, squadLength, {}, spawnFwd);
}

std::shared_ptr<FSquadData> AMassProxy::AllocateSquad(const UnitHandle& confg, std::span<const Location> locations,
                                                      Vector3 spawnFwd)
{
    return AddSquad(confg, std::ssize(locations), locations, spawnFwd);
}

std::int32_t AMassProxy::FrameUpdate(CommandBuffer& cmdBuffer)
{
    if (m_SquadInstances.empty())
        return 0;

    SetGlobals();
    std::uint32_t slots = 0;
    for (const std::shared_ptr<FSquadData>& squad : m_SquadInstances)
    {
        // The mode's own class picks the kernel and its inputs; the group count comes from the
        // buffer that the squad filled when it was built.
        PrepareCulling(cmdBuffer, *squad).DispatchIndirect(cmdBuffer, *squad->m_CullingKernelIndirect, 0);
        // Must follow this squad's culling and precede the next squad's, which uses the same
        // counters.
        RecordCopy(cmdBuffer, *squad);
        m_BatchRender->Render(cmdBuffer, *squad);
        // Counts allocated slots and not visible units: squads of 100 and 300 give 400.
        slots += squad->m_ElementsCount;
    }
    return static_cast<std::int32_t>(slots);
}

void AMassProxy::Dispose()
{
    if (!m_BatchRender)
        return;

    m_CacheAlloc = 0;
    m_BatchRender.reset();
    // Callers may still hold a squad, so its GPU objects are released here and not left to its
    // destructor.
    for (const std::shared_ptr<FSquadData>& squad : m_SquadInstances)
        squad->Dispose();
    m_SquadInstances.clear();
    m_CounterBuffer.Dispose();
    m_TotalCache.Dispose();

    if (s_Instance.get() == this)
        ForgetInstance(); // last: this may be the proxy's only owner
}

void AMassProxy::InitGpuBufferProxy(std::int32_t maxCount)
{
    for (const std::shared_ptr<I_AGPUBufferPorxy>& extra : m_GpuBufferProxyArray)
        extra->Init(maxCount);
}

void AMassProxy::SetGlobals() const
{
    ShaderValues::Globals().Set(k_LodParams, k_LodDistances);
    ShaderValues::Globals().Set(k_TimeParam, Vector4(Time::Now(), Time::Delta(), 0, 0));
}

void AMassProxy::AssignCulling(CommandBuffer& cmdBuffer, const CullingKernel& kernel, const FSquadData& squad,
                               std::uint32_t count) const
{
    kernel.TotalCache_RW.Assign(cmdBuffer, m_TotalCache);
    kernel.VisCounter_RW.Assign(cmdBuffer, m_CounterBuffer);
    kernel.InstancedDataVol_Float4_RW.Assign(cmdBuffer, squad.m_InstancesRT);
    kernel.LODIndicsVol_Float4_RW.Assign(cmdBuffer, squad.m_LodsIndicsRT);
    kernel.ClipData_RO.Assign(cmdBuffer, squad.m_Resource->ClipsData());
    kernel.Transforms_RO.Assign(cmdBuffer, GetTransforms());
    kernel.MotionsDesc_RO.Assign(cmdBuffer, squad.m_Resource->Motions());
    kernel.CacheStart.Assign(cmdBuffer, static_cast<std::int32_t>(squad.m_CacheStart));
    // The groups that CreateArguments sets up cover the whole squad, so the kernel learns of a
    // smaller count from here. A count of 500 for a squad of 300 is passed as 300.
    kernel.ElementsCount.Assign(cmdBuffer, static_cast<std::int32_t>(std::min(count, squad.m_ElementsCount)));
    kernel.LODsCount.Assign(cmdBuffer, squad.GetLODCount());
    kernel.BoundsRadius.Assign(cmdBuffer, squad.m_Resource->BoundsRadius());
}

// Writes only the actors. The transforms are the derived class's task, and their number is passed
// just for the check.
void AMassProxy::Spawn(const SpawnKernel& kernel, std::uint32_t start, std::span<const Actor> actors,
                       std::size_t transformCount) const
{
    if (transformCount != actors.size())
        throw ArgumentException("Each actor needs one transform.");
    // Offset and length are in bytes: 50 actors from slot 100 need 50 * sizeof(Actor) bytes from
    // 100 * sizeof(Actor) on.
    m_TotalCache.GetBuffer()->Require(start * sizeof(Actor), actors.size_bytes());

    // Lives only until this method returns, which is why the kernel is dispatched here at once and
    // not recorded for later.
    const GPU::DeviceBuffer<Actor> initial(actors, "actor_base", false);
    const auto count = static_cast<std::int32_t>(actors.size());
    kernel.InitialData_RO.Assign(initial);
    kernel.TotalCache_RW.Assign(m_TotalCache);
    kernel.Start.Assign(static_cast<std::int32_t>(start));
    kernel.Count.Assign(count);
    kernel.Dispatch({count, 1, 1});
}

std::shared_ptr<FSquadData> AMassProxy::AddSquad(const UnitHandle& unit, std::int64_t length,
                                                 std::span<const Location> locations, Vector3 forward)
{
    if (!m_BatchRender)
        throw ObjectDisposedException("The crowd proxy has been disposed.");
    const std::shared_ptr<MassRender::RenderResource> resource = m_BatchRender->GetRenderResource(unit);
    // `length` has 64 bits, so the sum cannot overflow. With 1000 slots and 900 taken, 99 more are
    // accepted (999) and 100 are refused (1000).
    if (length <= 0 || m_CacheAlloc + length >= MAX_ELEMENTCOUNT)
        return nullptr;
    if (!resource)
        throw ArgumentNullException("A squad needs a unit asset.");

    auto squad = std::make_shared<FSquadData>(resource, *m_OutlineMaterial, *m_SelQuadMaterial, m_CacheAlloc, length);
    SpawnSquad(*squad, locations, forward);
    // Moved only after the squad is built and spawned, so an exception on the way takes no slots
    // and the next squad starts at the same place.
    m_CacheAlloc += static_cast<std::int32_t>(length);
    m_SquadInstances.push_back(squad);
    return squad;
}

// `locations` must be empty or hold one entry for each unit, as it is indexed without a check.
void AMassProxy::SpawnSquad(const FSquadData& squad, std::span<const Location> locations, Vector3 forward)
{
    std::vector<Actor> actors;
    std::vector<TransformData> transforms;
    for (std::uint32_t i = 0; i < squad.m_ElementsCount; ++i)
    {
        // Whole seconds from 0 to 19. The generator has its default seed, so each proxy draws the
        // same sequence: 48271 first, which gives 11.
        const auto clipTime = static_cast<float>(m_Random() % k_ClipTimeSpread);
        // The uid is the slot in the whole cache, not in the squad: unit 2 of a squad that starts
        // at 300 gets 302.
        actors.push_back({.uid = squad.m_CacheStart + i, .clip_time = clipTime, .motion = Actor::k_NoMotion});
        if (locations.empty())
            transforms.push_back({.position = k_Nowhere, .forward = forward});
        else
            transforms.push_back({.position = locations[i].position, .forward = forward, .scale = 1});
    }
    SpawnActors(squad.m_CacheStart, actors, transforms);
}

void AMassProxy::RecordCopy(CommandBuffer& cmdBuffer, const FSquadData& squad) const
{
    const KCopyToMainIndirect& kernel = *m_CopyMainKernel;
    kernel.VisCounter_RW.Assign(cmdBuffer, m_CounterBuffer);
    kernel.NormalIndirect_RW.Assign(cmdBuffer, *squad.m_NormDrawArgsBuffer);
    kernel.SelIndirect_RW.Assign(cmdBuffer, *squad.m_SelDrawArgsBuffer);
    kernel.SelCircleIndirect_RW.Assign(cmdBuffer, *squad.m_SelCirleArgBuffer);
    // These counts describe how FSquadData::CreateArguments lays out its commands, so the two have
    // to change together.
    kernel.SubMeshesCount.Assign(cmdBuffer, squad.m_Resource->SubmeshesCountPerLOD());
    kernel.AttachmentsCount.Assign(cmdBuffer, squad.GetAttachmentsCount());
    kernel.MeshLODsCount.Assign(cmdBuffer, squad.m_MeshLodCount);
    kernel.ImposterLodCount.Assign(cmdBuffer, squad.m_ImposterLODCount);
    kernel.Dispatch_G(cmdBuffer, Int3(1));
}

} // namespace Stanlo::Crowd::Rendering
