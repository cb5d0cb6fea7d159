#pragma once

#include "engine/core/Delegate.h"
#include "engine/http/Http.h"

namespace Engine::Http
{

/// Fetches a file beside `path`, and puts it in that place only once it is whole and on the disk. `check` is shown the
/// new file first: what it throws reaches the caller, and the old file stays.
Task<Response> ReplaceFile(std::string url, std::filesystem::path path, float timeout,
                           Action<const std::filesystem::path&> check = nullptr);

/// Escape for a relative path, whose slashes stay.
[[nodiscard]] std::string EscapePath(std::string_view path);

} // namespace Engine::Http
