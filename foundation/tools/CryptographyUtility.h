#pragma once

#include "engine/core/Text.h"
#include "engine/io/Digest.h"

namespace TqGame::Tools::CryptographyUtility
{

/// The first four bytes of the text's SHA-1, little-endian.
[[nodiscard]] inline std::int32_t ComputeSha1(std::string_view content)
{
    return Engine::Digest::Of(Engine::DigestKind::Sha1, Engine::AsBytes(content)).ToInt32();
}

} // namespace TqGame::Tools::CryptographyUtility
