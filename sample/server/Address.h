#pragma once

#include "engine/core/Text.h"
#include "engine/io/File.h"

namespace Sample
{

/// The sample's config.ini, pointed at the server that runs at `url`.
[[nodiscard]] inline std::string ConfigurationFor(const std::filesystem::path& file, std::string_view url)
{
    return Engine::ReplaceAll(Engine::File::ReadText(file), "http://127.0.0.1:8080", url);
}

} // namespace Sample
