#include "foundation/tools/PathUtility.h"

#include "engine/core/Text.h"

namespace TqGame::Tools::PathUtility
{

std::string GetRegularPath(std::string_view path)
{
    return Engine::ReplaceAll(path, "\\", "/");
}

std::string ConvertToWWWPath(std::string_view path)
{
    return GetRegularPath(path);
}

std::string GetRelativePath(std::string_view file, std::string_view root)
{
    std::string path = GetRegularPath(file);
    const std::string prefix = GetRegularPath(root);
    if (!path.starts_with(prefix))
        return path;

    const bool endsAtSeparator =
        prefix.empty() || prefix.ends_with('/') || path.size() == prefix.size() || path[prefix.size()] == '/';
    return endsAtSeparator ? path.erase(0, path.find_first_not_of('/', prefix.size())) : path;
}

std::string RemoveExtension(std::string_view str)
{
    const std::size_t last = str.find_last_of("./\\");
    return std::string(last != std::string_view::npos && str[last] == '.' ? str.substr(0, last) : str);
}

} // namespace TqGame::Tools::PathUtility
