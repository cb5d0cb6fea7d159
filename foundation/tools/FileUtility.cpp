#include "foundation/tools/FileUtility.h"

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/io/Digest.h"

#include <queue>

namespace TqGame::Tools
{
namespace
{

namespace fs = std::filesystem;

struct Listing
{
    explicit Listing(const fs::path& folder)
    {
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            (entry.is_directory() ? Folders : Files).push_back(entry.path());
    }

    std::vector<fs::path> Files;
    std::vector<fs::path> Folders;
};

/// `outermost` is the folder that the whole copy goes to. It may lie inside the source, and is then passed over.
bool CopyLevel(const fs::path& source, const fs::path& destination, const fs::path& outermost)
{
    bool subfoldersCopied = true;
    const bool levelCopied = Engine::Log::Guard([&] {
        fs::create_directories(destination);
        const Listing listing(source);
        for (const fs::path& file : listing.Files)
            fs::copy_file(file, destination / file.filename(), fs::copy_options::overwrite_existing);
        for (const fs::path& folder : listing.Folders)
        {
            if (!fs::equivalent(folder, outermost))
                subfoldersCopied &= CopyLevel(folder, destination / folder.filename(), outermost);
        }
    });
    return levelCopied && subfoldersCopied;
}

} // namespace

void FileUtility::ProcessFile(const fs::path& folderPath, const Engine::Action<const std::string&>& onProcess)
{
    if (std::error_code ignored; !onProcess || !fs::is_directory(folderPath, ignored))
        return;

    Engine::Log::Guard([&] {
        for (std::queue<fs::path> folders({fs::absolute(folderPath)}); !folders.empty(); folders.pop())
        {
            const Listing listing(folders.front());
            for (const fs::path& file : listing.Files)
                onProcess(file.string());
            for (const fs::path& folder : listing.Folders)
                folders.push(folder);
        }
    });
}

std::optional<std::string> FileUtility::GetFileMD5(const fs::path& path)
{
    if (std::error_code ignored; !fs::is_regular_file(path, ignored))
        return std::nullopt;
    return Engine::ToUpper(Engine::Digest::OfFile(Engine::DigestKind::Md5, path).ToHex());
}

bool FileUtility::CopyFolder(const fs::path& source, const fs::path& destination) const
{
    return CopyLevel(source, destination, destination);
}

} // namespace TqGame::Tools
