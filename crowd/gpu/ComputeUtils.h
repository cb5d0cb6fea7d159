/*
 * Reads typed GPU buffers back to the CPU, either through a callback or by waiting, and writes
 * their elements to the log. Both log functions fetch the whole buffer with ToArray and turn each
 * element into text with TextOf.
 */
#pragma once

#include "crowd/gpu/Buffers.h"
#include "engine/compute/Readback.h"
#include "engine/core/Log.h"

namespace Stanlo::Core::GPU
{

template <GpuRecord T>
struct AsyncReadbak
{
    /// The callback takes the elements with GetData<T>().
    static void Request(const AGPUBuffer<T>& buffer, std::int32_t offsetOfelements, std::int32_t elementsCount,
                        Engine::Readback::Callback callback_t)
    {
        // Callers count in elements, the read-back in bytes: with a 16-byte T, offset 4 starts at
        // byte 64.
        Engine::Readback::Request(Engine::Deref(buffer.GetBuffer()), offsetOfelements * sizeof(T),
                                  elementsCount * sizeof(T), std::move(callback_t));
    }
};

/// For looking into buffers. The reads wait for the GPU, so they are not for every frame.
namespace ComputeUtils
{

// The buffer gets one record of `stride` bytes for each element, while the write covers sizeof(T)
// bytes for each, so the two sizes agree when `stride` is sizeof(T).
template <GpuRecord T>
[[nodiscard]] BufferHandle ToComputeBuffer(std::span<const T> array, std::int32_t stride, Engine::BufferRole type)
{
    auto buffer = std::make_shared<Engine::GpuBuffer>(std::ssize(array), stride, type);
    buffer->Write(std::as_bytes(array));
    return buffer;
}

// The vector is sized by the buffer's record count, so T must be as large as one record for the
// read to match the buffer.
template <GpuRecord T>
[[nodiscard]] std::vector<T> ToArray(const BufferHandle& buffer)
{
    std::vector<T> array(Engine::Deref(buffer, "buffer").Count());
    buffer->Read(std::as_writable_bytes(std::span(array)));
    return array;
}

/// Empty for a record that has no text form.
template <GpuRecord T>
[[nodiscard]] std::string TextOf(const T& element)
{
    // Decided at compile time, so a record that FormatArg cannot take still compiles.
    if constexpr (std::constructible_from<Engine::FormatArg, T>)
        return Engine::FormatArg(element).ToText();
    else
        return {};
}

template <GpuRecord T>
void LogBuffer(const BufferHandle& buffer)
{
    std::size_t index = 0;
    for (const T& element : ToArray<T>(buffer))
        Engine::Log::Info("i:{0} val:{1}", index++, TextOf(element));
}

// Packs twelve elements into a line: 30 elements give lines of 12, 12 and 6, and an empty buffer
// logs nothing.
template <GpuRecord T>
void LogLargeBuffer(const BufferHandle& buffer)
{
    constexpr std::size_t k_PerLine = 12;
    const std::vector<T> elements = ToArray<T>(buffer);
    std::string line;
    for (std::size_t taken = 1; taken <= elements.size(); ++taken)
    {
        line += '|' + TextOf(elements[taken - 1]);
        // `taken` counts from 1, so the remainder is 0 right after the twelfth element. The second
        // test flushes a shorter last line, and the exchange empties the text for the next one.
        if (taken % k_PerLine == 0 || taken == elements.size())
            Engine::Log::Info("from i:{0} values:{1}", taken, std::exchange(line, {}));
    }
}

} // namespace ComputeUtils
} // namespace Stanlo::Core::GPU
