#pragma once

#include "engine/core/Exception.h"
#include "engine/io/File.h"

#include <concepts>
#include <cstring>
#include <memory>

namespace TqGame::Net
{

class BinaryBuffer;

/// An object in the binary encoding. It has no tags, so both sides must know the order of its fields.
class ISerializable
{
public:
    virtual ~ISerializable() = default;

    virtual void Serialize(BinaryBuffer& buffer) const = 0;
    virtual void DSerialize(BinaryBuffer& buffer) = 0;
};

struct IndexOutOfRangeException : Engine::Exception
{
    using Exception::Exception;
};

/// Reads and writes the compact little-endian encoding, in a window of a byte array that it shares with its maker.
/// Whatever would pass the window's end is an IndexOutOfRangeException, before those bytes are touched.
class BinaryBuffer
{
public:
    using Array = std::shared_ptr<Engine::Bytes>;

    /// Keeps the five values as they are. Every access is still checked against the array itself.
    BinaryBuffer(Array buffer, std::int32_t position, std::int32_t length, std::int32_t maxPos, std::int32_t origin);
    explicit BinaryBuffer(std::int32_t capacity);
    explicit BinaryBuffer(Array buffer) { SetValue(std::move(buffer)); }
    BinaryBuffer(Array buffer, std::int32_t offset, std::int32_t count) { SetValue(std::move(buffer), offset, count); }

    /// These move the window. An empty one is an ArgumentOutOfRangeException.
    void SetValue(Array buffer);
    void SetValue(Array buffer, std::int32_t offset, std::int32_t count);

    /// Patches four bytes, such as a count that was reserved earlier. The position stays.
    void SetValue(std::int32_t pos, std::int32_t value);

    [[nodiscard]] std::int32_t Position() const { return _position; }
    void SetPosition(std::int32_t position) { _position = position; }
    [[nodiscard]] std::int32_t Origin() const { return _origin; }
    [[nodiscard]] std::int32_t Length() const { return _length; }
    [[nodiscard]] const Array& Buffer() const { return _buffer; }

    template <typename T>
        requires std::is_arithmetic_v<T> && (!std::same_as<T, bool>)
    void Read(T& value)
    {
        std::memcpy(&value, Advance(sizeof value).data(), sizeof value);
    }

    /// A four-byte count, then the bytes.
    void Read(Engine::Bytes& value);
    void Read(std::string& value);

    std::uint8_t ReadByte() { return Next<std::uint8_t>(); }
    std::int8_t ReadSbyte() { return Next<std::int8_t>(); }
    std::int16_t ReadInt16() { return Next<std::int16_t>(); }
    std::uint16_t ReadUInt16() { return Next<std::uint16_t>(); }
    std::int32_t ReadInt32() { return Next<std::int32_t>(); }
    std::int64_t ReadInt64() { return Next<std::int64_t>(); }
    float ReadSingle() { return Next<float>(); }
    std::string ReadString() { return Next<std::string>(); }
    std::vector<std::int32_t> ReadInt32Array() { return NextArray<std::int32_t>(); }
    std::vector<std::int64_t> ReadInt64Array() { return NextArray<std::int64_t>(); }
    std::vector<std::string> ReadStringArray() { return NextArray<std::string>(); }

    /// A nested object, which reads from its own bytes alone.
    template <std::derived_from<ISerializable> T>
    T ReadData()
    {
        BinaryBuffer own(std::make_shared<Engine::Bytes>(Next<Engine::Bytes>()));
        T object;
        object.DSerialize(own);
        return object;
    }

    template <typename T>
        requires std::is_arithmetic_v<T> && (sizeof(T) == 4 || sizeof(T) == 8)
    void Write(T value)
    {
        WriteRaw(&value, sizeof value);
    }

    /// More than 65,535 bytes is an ArgumentOutOfRangeException, and nothing is written.
    void Write(const Engine::Bytes& value);
    void Write(std::string_view value);

    /// A count of 0 for the caller to patch with SetValue, then the object if there is one.
    void Write(const ISerializable* value);
    void Write(const ISerializable& value) { Write(&value); }

    /// A one-byte count, then the elements. More than 255 is an ArgumentOutOfRangeException, and nothing is written.
    template <typename T>
    void Write(const std::vector<T>& values)
    {
        WriteCount(values.size(), UINT8_MAX, sizeof(std::uint8_t));
        for (const T& value : values)
            Write(value);
    }

private:
    template <typename T>
    T Next()
    {
        T value{};
        Read(value);
        return value;
    }

    template <typename T>
    std::vector<T> NextArray()
    {
        std::vector<T> values(ReadByte());
        for (T& value : values)
            Read(value);
        return values;
    }

    [[nodiscard]] std::span<std::byte> At(std::int64_t position, std::int64_t count) const;
    std::span<std::byte> Advance(std::int64_t count);
    void WriteRaw(const void* bytes, std::size_t count);
    void WriteCount(std::size_t count, std::size_t limit, std::size_t width);

    Array _buffer;
    std::int32_t _position = 0;
    std::int32_t _length = 0;
    std::int32_t _maxPos = 0; ///< Just past the window.
    std::int32_t _origin = 0;
};

/// The pattern for a flat object.
struct PersonBinaryData final : ISerializable
{
    PersonBinaryData() = default;
    explicit PersonBinaryData(BinaryBuffer& buffer) { DSerialize(buffer); }

    void Serialize(BinaryBuffer& buffer) const override { buffer.Write(des); }
    void DSerialize(BinaryBuffer& buffer) override { buffer.Read(des); }

    std::string des;
};

/// The pattern for an object with another nested in it.
struct OtherBinaryData final : ISerializable
{
    OtherBinaryData() = default;
    explicit OtherBinaryData(BinaryBuffer& buffer) { DSerialize(buffer); }

    void Serialize(BinaryBuffer& buffer) const override;
    void DSerialize(BinaryBuffer& buffer) override;

    std::string showDes;
    PersonBinaryData personConfig;
};

} // namespace TqGame::Net
