#pragma once

#include <string>
#include <string_view>

namespace TqGame::Tools::PathUtility
{

/// With "/" for every backslash.
[[nodiscard]] std::string GetRegularPath(std::string_view path);
[[nodiscard]] std::string ConvertToWWWPath(std::string_view path);

/// What follows `root` in `file`; the whole of `file` when it is not under `root`. Regularised either way.
[[nodiscard]] std::string GetRelativePath(std::string_view file, std::string_view root);

/// Cuts at the last dot of the last segment.
[[nodiscard]] std::string RemoveExtension(std::string_view str);

} // namespace TqGame::Tools::PathUtility
