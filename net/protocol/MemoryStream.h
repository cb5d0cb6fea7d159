#pragma once

#include "engine/core/Exception.h"
#include "engine/io/File.h"
#include "net/protocol/Converter.h"

#include <utility>

namespace TqGame::Net
{

/// One frame in memory, with a position. Numbers go in and come out big-endian. It keeps its capacity when cleared.
class MemoryStream
{
public:
    [[nodiscard]] std::size_t Length() const { return m_Bytes.size(); }
    [[nodiscard]] std::span<const std::byte> View() const { return m_Bytes; }

    void Seek(std::size_t position) { m_Position = position; }

    void Clear()
    {
        m_Bytes.clear();
        m_Position = 0;
    }

    /// Overwrites what is at the position, and grows past the end.
    void WriteBytes(std::span<const std::byte> bytes)
    {
        m_Bytes.resize(std::max(Length(), m_Position + bytes.size()));
        std::ranges::copy(bytes, m_Bytes.data() + m_Position);
        m_Position += bytes.size();
    }

    template <Converter::Number... T>
    void Write(T... values)
    {
        (WriteBytes(std::bit_cast<std::array<std::byte, sizeof(T)>>(Converter::GetBigEndian(values))), ...);
    }

    /// Past the end is an InvalidDataException.
    template <Converter::Number... T>
    void Read(T&... values)
    {
        (ReadOne(values), ...);
    }

    [[nodiscard]] std::span<const std::byte> ReadToEnd()
    {
        return View().subspan(std::min(std::exchange(m_Position, Length()), Length()));
    }

private:
    template <typename T>
    void ReadOne(T& value)
    {
        std::array<std::byte, sizeof(T)> bytes;
        if (m_Position + bytes.size() > Length())
            throw Engine::InvalidDataException("The frame is shorter than its fields.");
        std::copy_n(&m_Bytes[m_Position], bytes.size(), bytes.begin());
        m_Position += bytes.size();
        value = Converter::GetBigEndian(std::bit_cast<T>(bytes));
    }

    Engine::Bytes m_Bytes;
    std::size_t m_Position = 0;
};

} // namespace TqGame::Net
