#pragma once

#include "crowd/rendering/FSquadData.h"
#include "crowd/rendering/GPUBufferPorxy.h"

#include <random>

namespace Stanlo::Crowd::Rendering
{

/// The entry to the crowd renderer. It owns one range of unit slots on the GPU, hands parts of it to squads, and
/// culls and draws those every frame. Main thread only, except that any thread may fill an open upload window.
class AMassProxy
{
public:
    using ExtraBuffers = std::vector<std::shared_ptr<I_AGPUBufferPorxy>>;
    using UnitHandle = std::shared_ptr<Animation::CrowdUnitAsset>;

    /// Makes a proxy the current one, without disposing the last. An unknown mode keeps the current one, if any.
    static std::shared_ptr<AMassProxy> Init(ERenderMode mode, std::int32_t maxCount, ExtraBuffers proxyArray = {});

    /// Null before Init and once it has been disposed.
    [[nodiscard]] static std::shared_ptr<AMassProxy> Instance();

    AMassProxy(const AMassProxy&) = delete;
    AMassProxy& operator=(const AMassProxy&) = delete;
    virtual ~AMassProxy();

    /// Null for no units, and for a range that does not end before the last slot. Slots are never returned. A missing
    /// or incomplete unit is an ArgumentException, and takes none. The units are hidden until records are uploaded.
    std::shared_ptr<FSquadData> AllocateSquad(const UnitHandle& confg, std::int32_t squadLength,
                                              Engine::Vector3 spawnFwd);

    /// The same, with a visible unit at each location.
    std::shared_ptr<FSquadData> AllocateSquad(const UnitHandle& confg, std::span<const Location> locations,
                                              Engine::Vector3 spawnFwd);

    /// GPU memory for `count` records from slot `start`, all of which the caller writes. Empty unless the mode is
    /// E_ECS. One window is open at a time.
    [[nodiscard]] virtual std::span<TransformData> BeginUploadTranforms(std::int32_t /*start*/, std::int32_t /*count*/)
    {
        return {};
    }
    virtual void EndUploadTranforms(std::int32_t /*count*/) {}

    /// Records every squad's culling into `cmdBuffer`, which the caller then has executed, and queues their draws.
    /// Returns the slots of all squads together.
    virtual std::int32_t FrameUpdate(Engine::CommandBuffer& cmdBuffer);

    /// Writes the first records of the slots from `start_idx` on, one actor and one transform each.
    virtual void SpawnActors(std::uint32_t start_idx, std::span<const Actor> actors,
                             std::span<const TransformData> transforms) = 0;

    [[nodiscard]] virtual const GPU::AGPUBuffer<TransformData>& GetTransforms() const = 0;
    [[nodiscard]] const GPU::AGPUBuffer<Actor>& GetTotalCache() const { return m_TotalCache; }
    [[nodiscard]] std::int32_t GetCacheStart() const { return 0; }
    [[nodiscard]] std::int32_t GetCacheCount() const { return m_CacheAlloc; }
    [[nodiscard]] ERenderMode Mode() const { return m_Mode; }
    void SetEnableBVHCulling(bool enable) { m_bEnableBVHCulling = enable; }

    /// Releases the squads and every GPU object that the proxy made. The extra buffers stay with their owner.
    virtual void Dispose();

    const std::int32_t MAX_ELEMENTCOUNT;

protected:
    AMassProxy(std::int32_t maxCount, ERenderMode mode);

    virtual void InitGpuBufferProxy(std::int32_t maxCount);
    virtual void SetGlobals() const;

    /// Records the inputs of the squad's culling, and returns the kernel that takes them.
    [[nodiscard]] virtual const CullingKernel& PrepareCulling(Engine::CommandBuffer& cmdBuffer,
                                                              const FSquadData& squad) = 0;

    void AssignCulling(Engine::CommandBuffer& cmdBuffer, const CullingKernel& kernel, const FSquadData& squad,
                       std::uint32_t count) const;
    void Spawn(const SpawnKernel& kernel, std::uint32_t start, std::span<const Actor> actors,
               std::size_t transformCount) const;

    const std::shared_ptr<KCulling> m_CullingKernel = KCulling::CreateRequired();
    ExtraBuffers m_GpuBufferProxyArray; ///< Without nulls.
    bool m_bEnableBVHCulling = false;

private:
    std::shared_ptr<FSquadData> AddSquad(const UnitHandle& unit, std::int64_t length,
                                         std::span<const Location> locations, Engine::Vector3 forward);
    void SpawnSquad(const FSquadData& squad, std::span<const Location> locations, Engine::Vector3 forward);
    void RecordCopy(Engine::CommandBuffer& cmdBuffer, const FSquadData& squad) const;

    ERenderMode m_Mode;
    std::int32_t m_CacheAlloc = 0;                                              ///< The next free slot.
    std::unique_ptr<MassRender> m_BatchRender = std::make_unique<MassRender>(); ///< Null once disposed.
    std::vector<std::shared_ptr<FSquadData>> m_SquadInstances;
    const std::unique_ptr<KCopyToMainIndirect> m_CopyMainKernel = KCopyToMainIndirect::CreateRequired();
    GPU::DeviceBuffer<Actor> m_TotalCache;
    GPU::DeviceBuffer<std::uint32_t> m_CounterBuffer; ///< Used by one squad after the other.
    std::shared_ptr<Engine::Material> m_OutlineMaterial;
    std::shared_ptr<Engine::Material> m_SelQuadMaterial;
    std::minstd_rand m_Random;
};

} // namespace Stanlo::Crowd::Rendering
