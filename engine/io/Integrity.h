#pragma once

#include "engine/io/File.h"

namespace Engine
{

/// The CRC-32 of ZIP and PNG.
[[nodiscard]] std::uint32_t Crc32(std::span<const std::byte> bytes);

/// Detached Ed25519 signatures. Keys are PEM text; text that is no such key is an InvalidDataException.
namespace Signature
{

[[nodiscard]] std::string GeneratePrivateKey();
[[nodiscard]] std::string PublicKeyOf(std::string_view privateKey);
[[nodiscard]] Bytes Sign(std::string_view privateKey, std::span<const std::byte> message);
[[nodiscard]] bool Verify(std::string_view publicKey, std::span<const std::byte> message,
                          std::span<const std::byte> signature);

} // namespace Signature
} // namespace Engine
