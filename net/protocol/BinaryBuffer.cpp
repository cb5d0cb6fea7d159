/*
 * Reads and writes little-endian values in a bounded window of a shared byte array. Sequential
 * reads and writes go through Advance, which gets a checked span from At and only then moves the
 * position, so a refused access leaves the position where it was. SetValue with a position goes
 * straight to At and patches bytes already passed. Nested objects rely on this: their count is
 * reserved first and filled in once their length is known.
 */
#include "net/protocol/BinaryBuffer.h"

#include "engine/core/Format.h"
#include "engine/core/Text.h"

#include <algorithm>
#include <bit>

namespace TqGame::Net
{

using namespace Engine;

static_assert(std::endian::native == std::endian::little, "numbers are copied as they lie in memory");

BinaryBuffer::BinaryBuffer(Array buffer, std::int32_t position, std::int32_t length, std::int32_t maxPos,
                           std::int32_t origin)
    : _buffer(std::move(buffer)), _position(position), _length(length), _maxPos(maxPos), _origin(origin)
{
}

// A negative capacity becomes 0, and SetValue then refuses the empty window.
BinaryBuffer::BinaryBuffer(std::int32_t capacity) : BinaryBuffer(std::make_shared<Bytes>(std::max(capacity, 0))) {}

void BinaryBuffer::SetValue(Array buffer)
{
    if (!buffer)
        throw ArgumentNullException("buffer");
    const auto count = static_cast<std::int32_t>(std::min<std::size_t>(buffer->size(), INT32_MAX));
    SetValue(std::move(buffer), 0, count);
}

void BinaryBuffer::SetValue(Array buffer, std::int32_t offset, std::int32_t count)
{
    if (!buffer)
        throw ArgumentException("buffer");
    // The sum is taken in 64 bits so that a large offset plus count cannot wrap. The INT32_MAX cap
    // keeps the window's end within _maxPos.
    if (count <= 0 || offset < 0 ||
        std::int64_t{offset} + count > std::min<std::int64_t>(std::ssize(*buffer), INT32_MAX))
        throw ArgumentOutOfRangeException(
            Format("(offset {0} count {1} buffer length {2}", offset, count, buffer->size()));
    *this = BinaryBuffer(std::move(buffer), offset, count, offset + count, offset);
}

void BinaryBuffer::SetValue(std::int32_t pos, std::int32_t value)
{
    // The position counts from the start of the array, not from Origin().
    std::memcpy(At(pos, sizeof value).data(), &value, sizeof value);
}

void BinaryBuffer::Read(Bytes& value)
{
    // The count is consumed first. If it is negative or runs past the window, Advance throws with
    // the position just behind the count.
    const std::span<const std::byte> bytes = Advance(ReadInt32());
    value.assign(bytes.begin(), bytes.end());
}

void BinaryBuffer::Read(std::string& value)
{
    value = ToUtf8(ToUtf32(AsText(Advance(ReadInt32())))); // what is not UTF-8 becomes replacement characters
}

void BinaryBuffer::Write(const Bytes& value)
{
    Write(AsText(value));
}

void BinaryBuffer::Write(std::string_view value)
{
    WriteCount(value.size(), UINT16_MAX, sizeof(std::int32_t));
    WriteRaw(value.data(), value.size());
}

void BinaryBuffer::Write(const ISerializable* value)
{
    Write(std::int32_t{0});
    if (value != nullptr)
        value->Serialize(*this);
}

std::span<std::byte> BinaryBuffer::At(std::int64_t position, std::int64_t count) const
{
    Bytes& bytes = Deref(_buffer, "buffer");
    // The array's present size is checked as well as _maxPos, because other holders of the array
    // can resize it and the five-value constructor accepts any end.
    if (position < 0 || count < 0 || position + count > std::min<std::int64_t>(_maxPos, std::ssize(bytes)))
        throw IndexOutOfRangeException(
            Format("{0} bytes at {1} do not fit a buffer that ends at {2}.", count, position, _maxPos));
    return std::span(bytes).subspan(position, count);
}

std::span<std::byte> BinaryBuffer::Advance(std::int64_t count)
{
    const std::span<std::byte> bytes = At(_position, count);
    _position += static_cast<std::int32_t>(count);
    return bytes;
}

void BinaryBuffer::WriteRaw(const void* bytes, std::size_t count)
{
    std::copy_n(static_cast<const std::byte*>(bytes), count, Advance(static_cast<std::int64_t>(count)).begin());
}

void BinaryBuffer::WriteCount(std::size_t count, std::size_t limit, std::size_t width)
{
    if (count > limit)
        throw ArgumentOutOfRangeException(Format("The encoding holds at most {0} elements, not {1}.", limit, count));
    // Copies the low `width` bytes of the count, which come first in little-endian memory: 300
    // with width 4 becomes 2C 01 00 00. The limit must therefore fit in the width.
    WriteRaw(&count, width);
}

void OtherBinaryData::Serialize(BinaryBuffer& buffer) const
{
    buffer.Write(showDes);
    const std::int32_t countAt = buffer.Position();
    buffer.Write(personConfig);
    // The count leaves out its own four bytes. With countAt 10 and a three-letter des, the
    // position ends at 21, and 21 - 10 - 4 = 7: a four-byte string count and three letters.
    buffer.SetValue(countAt, buffer.Position() - countAt - static_cast<std::int32_t>(sizeof countAt));
}

void OtherBinaryData::DSerialize(BinaryBuffer& buffer)
{
    buffer.Read(showDes);
    // ReadData takes as many bytes as the count states, so the outer position ends behind the
    // nested object even if that object reads fewer.
    personConfig = buffer.ReadData<PersonBinaryData>();
}

} // namespace TqGame::Net
