/*
 * Walks through a block of binary data with one index that only moves forward. Every read goes
 * through Take, which checks the length before it moves, so a read of a single number that fails
 * leaves the index where it was. The bytes must outlive the reader and the spans that Take
 * returns.
 */
#pragma once

#include "engine/core/Exception.h"
#include "engine/core/Text.h"
#include "engine/io/File.h"

#include <bit>
#include <cstring>
#include <utility>

namespace Engine
{

static_assert(std::endian::native == std::endian::little, "Numbers are copied as they lie in the files.");

/// Reads packed little-endian fields from bytes that it does not own. Texts and arrays follow a 16-bit count. Reading
/// past the end is an ArgumentOutOfRangeException.
class BufferReader
{
public:
    explicit BufferReader(std::span<const std::byte> data) : _buffer(data) {}

    [[nodiscard]] bool IsValid() const { return !_buffer.empty(); }
    [[nodiscard]] std::size_t Capacity() const { return _buffer.size(); }
    [[nodiscard]] std::size_t Remaining() const { return _buffer.size() - _index; }

    void CheckReaderIndex(std::int64_t length) const
    {
        // Negative lengths are caught first, and cmp_greater compares signed with unsigned without
        // converting. With 3 bytes left, 3 passes and 4 throws.
        if (length < 0 || std::cmp_greater(length, Remaining()))
            throw ArgumentOutOfRangeException("The data ends in the middle of a field.");
    }

    /// The next bytes, in place.
    std::span<const std::byte> Take(std::int64_t count)
    {
        CheckReaderIndex(count);
        const auto size = static_cast<std::size_t>(count);
        // The exchange yields the old index as the start of the span while moving on past it.
        return _buffer.subspan(std::exchange(_index, _index + size), size);
    }

    template <typename T>
        requires std::is_arithmetic_v<T>
    T Read()
    {
        T value;
        // Copied rather than cast, since packed fields may lie at any address.
        std::memcpy(&value, Take(sizeof value).data(), sizeof value);
        return value;
    }

    /// A 32-bit number of records, which is refused unless the rest of the data can hold that many.
    std::size_t ReadCount(std::int64_t leastRecordSize)
    {
        const std::int32_t count = ReadInt32();
        // Multiplied in 64 bits. A count of 1000 with records of at least 8 bytes needs 8000 more
        // bytes, and a negative count gives a negative length, which is refused too. Callers can
        // thus reserve memory for the result.
        CheckReaderIndex(count * leastRecordSize);
        return static_cast<std::size_t>(count);
    }

    std::uint8_t ReadByte() { return Read<std::uint8_t>(); }
    // Any byte other than 1 is false.
    bool ReadBool() { return ReadByte() == 1; }
    std::uint16_t ReadInt16() { return ReadUInt16(); }
    std::uint16_t ReadUInt16() { return Read<std::uint16_t>(); }
    std::int32_t ReadInt32() { return Read<std::int32_t>(); }
    std::uint32_t ReadUInt32() { return Read<std::uint32_t>(); }
    std::int64_t ReadInt64() { return Read<std::int64_t>(); }
    std::uint64_t ReadUInt64() { return Read<std::uint64_t>(); }
    std::string ReadUTF8() { return std::string(AsText(Take(ReadUInt16()))); }
    std::vector<std::int32_t> ReadInt32Array() { return ReadArray(&BufferReader::ReadInt32); }
    std::vector<std::int64_t> ReadInt64Array() { return ReadArray(&BufferReader::ReadInt64); }
    std::vector<std::string> ReadUTF8Array() { return ReadArray(&BufferReader::ReadUTF8); }

    Bytes ReadBytes(std::int32_t count)
    {
        const std::span<const std::byte> bytes = Take(count);
        return {bytes.begin(), bytes.end()};
    }

private:
    template <typename T>
    std::vector<T> ReadArray(T (BufferReader::*readOne)())
    {
        const std::uint16_t count = ReadUInt16();
        // Each element takes at least one byte, so an impossible count is refused before the
        // vector is allocated.
        CheckReaderIndex(count);
        std::vector<T> values(count);
        for (T& value : values)
            value = (this->*readOne)();
        return values;
    }

    std::span<const std::byte> _buffer;
    std::size_t _index = 0;
};

} // namespace Engine
