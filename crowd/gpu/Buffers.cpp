/*
 * Keeps a CPU copy of GPU counters that Update refreshes through an asynchronous read-back, one at
 * a time. GetCount reads just the copy, so it does not wait for the GPU.
 */
#include "crowd/gpu/Buffers.h"

#include "engine/compute/Readback.h"

namespace Stanlo::Core::GPU
{

using namespace Engine;

ASyncCounter::ASyncCounter(std::int32_t slotsCount) : m_Buffer(slotsCount)
{
    m_Copy->Values.resize(static_cast<std::size_t>(slotsCount));
}

std::uint32_t ASyncCounter::GetCount(std::int32_t slot) const
{
    return m_Copy->Values[CheckIndex(slot, m_Copy->Values.size())];
}

void ASyncCounter::SetCount(std::int32_t slot, std::uint32_t value)
{
    m_Copy->Values[CheckIndex(slot, m_Copy->Values.size())] = value;
    m_Buffer.SetData(m_Copy->Values);
}

void ASyncCounter::Update()
{
    if (m_Copy->Requested)
        return;
    const GpuBuffer& buffer = *m_Buffer.GetBuffer();
    Readback::Request(buffer, 0, buffer.ByteSize(), [copy = m_Copy](const Readback& request) {
        // Cleared before the error test, so that after a failed read-back the next Update can try
        // again.
        copy->Requested = false;
        if (!request.HasError())
            copy->Values = request.GetData<std::uint32_t>();
    });
    // Set after the call, so a request that throws does not block later ones.
    m_Copy->Requested = true;
}

} // namespace Stanlo::Core::GPU
