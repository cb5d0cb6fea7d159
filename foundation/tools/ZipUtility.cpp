#include "foundation/tools/ZipUtility.h"

#include "engine/core/Format.h"
#include "engine/io/Zip.h"
#include "foundation/tools/PathUtility.h"

#include <algorithm>

namespace TqGame::Tools::ZipUtility
{
namespace
{

namespace fs = std::filesystem;

constexpr int k_CompressionLevel = 6;

bool IsFile(const fs::path& path)
{
    std::error_code ignored;
    return fs::is_regular_file(path, ignored);
}

/// `folder` is canonical. A link that is already in it could lead out as well, so the disk is asked too.
fs::path TargetOf(const fs::path& folder, const std::string& entry)
{
    const std::optional<fs::path> target = Engine::ResolveInside(folder, entry);
    if (!target || !Engine::ResolveInside(folder, fs::weakly_canonical(*target).lexically_relative(folder).string()))
        throw Engine::InvalidDataException(Engine::Format("The entry '{0}' would leave the target folder.", entry));
    return *target;
}

} // namespace

bool Create(const fs::path& destination, const std::string& root, std::span<const std::string> files)
{
    if (std::error_code ignored; !fs::is_directory(root, ignored) || !std::ranges::all_of(files, IsFile))
        return false;

    Engine::ZipWriter archive(destination, k_CompressionLevel);
    for (const std::string& file : files)
        archive.AddFile(PathUtility::GetRelativePath(file, root), file);
    archive.Finish();
    return true;
}

bool Extract(const fs::path& source, const fs::path& destination)
{
    if (!IsFile(source))
        throw Engine::FileNotFoundException(Engine::Format("未能找到文件 '{0}'", source.string()));
    fs::create_directories(destination);
    const fs::path folder = fs::canonical(destination);

    const Engine::ZipReader archive(source);
    for (std::size_t index = 0; index < archive.EntryCount(); ++index)
    {
        const fs::path target = TargetOf(folder, archive.EntryName(index));
        fs::create_directories(target.parent_path());
        if (!target.has_filename())
            continue;
        Engine::File file = Engine::File::Create(target);
        archive.Read(index, {&file, &Engine::File::Write});
    }
    return true;
}

} // namespace TqGame::Tools::ZipUtility
