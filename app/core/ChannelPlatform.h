#pragma once

#include <cstdint>

namespace TqGame::AOT
{

/// Where a player's account comes from.
enum class E_ChannelPlatform : std::int32_t
{
    None,
    ZaZAD,
    Google,
    Facebook
};

} // namespace TqGame::AOT
