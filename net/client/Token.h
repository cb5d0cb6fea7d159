#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace Engine
{
struct Document;
}

namespace TqGame::Net
{

/// Parses JSON that holds a secret. Unlike the parser's own error, this one never quotes the text.
[[nodiscard]] std::shared_ptr<Engine::Document> ParseSecret(const std::string& name, std::string_view json);

/// The part of the login token that the client reads. The token is a secret: no error here quotes it.
struct Token
{
    static constexpr std::int32_t k_Valid = 1;

    /// `blob` is a big-endian 16-bit count, that many opaque bytes, and a JSON object. Anything else is an
    /// InvalidDataException; a member that is missing keeps its default.
    [[nodiscard]] static Token Parse(std::span<const std::byte> blob);

    std::int64_t guid = 0; ///< The player id.
    std::int64_t sessionId = 0;
    std::int32_t port = 0;
    std::string host;
    std::int32_t result = 0;
};

} // namespace TqGame::Net
