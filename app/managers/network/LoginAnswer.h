#pragma once

#include "engine/io/File.h"

#include <cstdint>
#include <string_view>

namespace TqGame::AOT::Net
{

/// What the login service answers to a login form. Its body comes from outside and its token is a secret: no error
/// here quotes either.
struct LoginAnswer
{
    static constexpr std::int64_t k_Accepted = 1;
    static constexpr std::int64_t k_Queued = 2;
    static constexpr std::int64_t k_Refused = 3;

    /// The server time and the token are read only from an accepted answer, where both must be there. A body that is
    /// not such a JSON object is an InvalidDataException.
    [[nodiscard]] static LoginAnswer Parse(std::string_view body);

    std::int64_t state = 0;
    std::int64_t currentServerMillTimes = 0; ///< Server time in milliseconds.
    Engine::Bytes token;                     ///< Each number of the answer's list is one byte, its low eight bits.
};

} // namespace TqGame::AOT::Net
