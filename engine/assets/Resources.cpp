/*
 * Serves the files compiled into the program through the same AssetSource interface as other
 * assets. Each EmbeddedFile enters its path and text in one shared table when constructed; the
 * source strips the prefix from a requested path and looks up the rest.
 */
#include "engine/assets/Resources.h"

#include "engine/core/Format.h"
#include "engine/core/Text.h"

namespace Engine
{
namespace
{

std::unordered_map<std::string_view, std::string_view>& Files()
{
    // Built on first use, so an EmbeddedFile constructed before main still finds it ready.
    static std::unordered_map<std::string_view, std::string_view> s_Files;
    return s_Files;
}

class EmbeddedSource final : public AssetSource
{
    Bytes ReadFile(const std::string& path) override
    {
        const auto found = path.starts_with(Resources::k_Prefix)
                               ? Files().find(std::string_view(path).substr(Resources::k_Prefix.size()))
                               : Files().end();
        if (found == Files().end())
            throw FileNotFoundException(Format("There is no built-in file '{0}'.", path));
        const std::span<const std::byte> bytes = AsBytes(found->second);
        return {bytes.begin(), bytes.end()};
    }
};

} // namespace

EmbeddedFile::EmbeddedFile(std::string_view path, std::string_view content)
{
    // Only views are stored, so both texts must outlive the table. For a repeated path the first
    // entry stays.
    Files().emplace(path, content);
}

AssetSource& Resources::Source()
{
    static const auto s_Source = std::make_shared<EmbeddedSource>();
    return *s_Source;
}

bool Resources::Exists(std::string_view path)
{
    return Files().contains(path);
}

} // namespace Engine
