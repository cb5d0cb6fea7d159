/*
 * Serves files by name from one root, either a folder or a ZIP archive. Initialize sets up the
 * shared root, and the lookups test a name against it before they read. One mutex guards the root,
 * the archive and the record of unpacked names, and is held through each read.
 */
#include "engine/io/PackagedFiles.h"

#include "engine/core/Application.h"
#include "engine/core/Format.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Text.h"
#include "engine/io/Zip.h"

#include <mutex>
#include <unordered_set>

namespace Engine::PackagedFiles
{
namespace
{

struct Root
{
    std::filesystem::path Folder; ///< For an archive, where its entries are unpacked.
    std::optional<ZipReader> Archive;
    std::unordered_set<std::string> Unpacked;

    [[nodiscard]] bool Has(const std::string& name) const
    {
        // The name must stay inside the folder even for an archive, since OnDisk builds the path
        // to unpack to from it.
        const std::optional<std::filesystem::path> path = ResolveInside(Folder, name);
        std::error_code absent;
        return path && (Archive ? Archive->Find(name).has_value() : std::filesystem::is_regular_file(*path, absent));
    }
};

std::mutex s_Mutex;
std::optional<Root> s_Root;

// Call with s_Mutex held, and use the reference only as long. Once it returns, ResolveInside and,
// for an archive, Find have succeeded for the name, so callers dereference their results directly.
Root& RootWith(const std::string& name)
{
    if (!s_Root || !s_Root->Has(name))
        throw FileNotFoundException(Format("'{0}' is not among the packaged files.", name));
    return *s_Root;
}

void Close()
{
    const std::scoped_lock lock(s_Mutex);
    s_Root.reset();
}

} // namespace

void Initialize()
{
    const ApplicationSettings& settings = Application::Settings();
    const std::scoped_lock lock(s_Mutex);
    if (s_Root || settings.PackagedRoot.empty())
        return;

    Root root{.Folder = settings.PackagedRoot};
    if (std::filesystem::is_regular_file(settings.PackagedRoot))
    {
        root.Archive.emplace(settings.PackagedRoot);
        root.Folder = settings.DataFolder / "Unpacked";
        std::filesystem::remove_all(root.Folder); // they may be those of an earlier release
    }
    // Stored only when complete: if the archive cannot be opened, no root is set.
    s_Root.emplace(std::move(root));
    FrameLoop::OnShutdown().Add(Close);
}

bool Exists(const std::string& name)
{
    const std::scoped_lock lock(s_Mutex);
    return s_Root && s_Root->Has(name);
}

Bytes ReadAll(const std::string& name)
{
    const std::scoped_lock lock(s_Mutex);
    const Root& root = RootWith(name);
    if (!root.Archive)
        return File::ReadAll(*ResolveInside(root.Folder, name));

    Bytes bytes;
    root.Archive->Read(*root.Archive->Find(name),
                       [&](std::span<const std::byte> part) { bytes.insert(bytes.end(), part.begin(), part.end()); });
    return bytes;
}

std::string ReadText(const std::string& name)
{
    return std::string(AsText(ReadAll(name)));
}

std::filesystem::path OnDisk(const std::string& name)
{
    const std::scoped_lock lock(s_Mutex);
    Root& root = RootWith(name);
    std::filesystem::path path = *ResolveInside(root.Folder, name);
    if (root.Archive && !root.Unpacked.contains(name))
    {
        std::filesystem::create_directories(path.parent_path());
        File file = File::Create(path);
        root.Archive->Read(*root.Archive->Find(name), {&file, &File::Write});
        // Noted only after the whole entry is written. If unpacking throws, the next call creates
        // the file anew instead of returning a partial one.
        root.Unpacked.insert(name);
    }
    return path;
}

} // namespace Engine::PackagedFiles
