#pragma once

#include "engine/core/Delegate.h"

#include <filesystem>
#include <optional>

namespace TqGame::Tools
{

class FileUtility
{
public:
    /// Calls `onProcess` with the full path of every file below the folder, level by level. An error, also one from
    /// the callback, is logged and ends the walk.
    static void ProcessFile(const std::filesystem::path& folderPath,
                            const Engine::Action<const std::string&>& onProcess);

    /// 32 upper-case digits; nothing when there is no such file.
    [[nodiscard]] static std::optional<std::string> GetFileMD5(const std::filesystem::path& path);

    /// Copies a folder's content over what is at `destination`. Errors are logged and make the result false; the
    /// other subfolders are still copied.
    bool CopyFolder(const std::filesystem::path& source, const std::filesystem::path& destination) const;
};

} // namespace TqGame::Tools
