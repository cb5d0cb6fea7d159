#pragma once

#include "engine/core/Delegate.h"
#include "engine/graphics/GpuBuffer.h"

#include <algorithm>

namespace Engine
{

/// Reads a buffer without waiting for the device: the range is copied aside at once, and handed over on the main
/// thread, early in the first frame that finds the copy done.
class Readback
{
public:
    using Callback = Action<const Readback&>;

    static void Request(const GpuBuffer& buffer, std::size_t byteOffset, std::size_t byteCount, Callback done);

    /// The device failed, and there is no data.
    [[nodiscard]] bool HasError() const { return !m_Data; }

    template <typename T>
        requires std::is_trivially_copyable_v<T>
    [[nodiscard]] std::vector<T> GetData() const
    {
        std::vector<T> elements(m_Data ? m_Data->size() / sizeof(T) : 0);
        const std::span bytes = std::as_writable_bytes(std::span(elements));
        if (m_Data)
            std::copy_n(m_Data->begin(), bytes.size(), bytes.begin());
        return elements;
    }

    /// For the runtime: completes the finished requests, oldest first.
    static void Poll();

    /// For the runtime: drops the open requests without calling back.
    static void Reset();

private:
    std::optional<Bytes> m_Data;
};

} // namespace Engine
