#pragma once

#include "engine/core/Exception.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

/// What every fuzz target shares: its input as the project's types, and the one kind of failure that is allowed.
namespace Fuzz
{

[[nodiscard]] inline std::span<const std::byte> Bytes(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const std::byte*>(data), size};
}

[[nodiscard]] inline std::string_view Text(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

/// Runs `parse` on one input. A typed exception is the sound answer to bad input; anything else escapes, and so does
/// every crash, leak and undefined behaviour that the sanitizers see.
template <typename Parse>
int Run(Parse&& parse)
{
    try
    {
        parse();
    }
    catch (const Engine::Exception&)
    {
    }
    return 0;
}

} // namespace Fuzz
