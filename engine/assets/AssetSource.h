#pragma once

#include "engine/assets/Asset.h"
#include "engine/core/Delegate.h"
#include "engine/io/File.h"

#include <map>

namespace Engine
{

class Field;

/// Somewhere that assets are loaded from by path. It hands out the same asset for as long as anyone holds it. Paths
/// that begin with "builtin:" name the files compiled into the library, whatever the source. Always a shared_ptr.
class AssetSource : public std::enable_shared_from_this<AssetSource>
{
public:
    virtual ~AssetSource() = default;

    /// Never null. A missing file is a FileNotFoundException, a malformed one an InvalidDataException. An asset that
    /// does not name itself is named after its file.
    template <std::derived_from<Asset> T>
    [[nodiscard]] std::shared_ptr<T> Load(const std::string& path)
    {
        const Loader loader = [](AssetSource& source, const std::string& file) -> std::shared_ptr<Asset> {
            if constexpr (requires { T::Load(source, file); })
                return T::Load(source, file);
            else
                return source.LoadJson(file, [](const Field& root) -> std::shared_ptr<Asset> { return T::Read(root); });
        };
        return std::static_pointer_cast<T>(LoadOnce(path, TypeOf<T>(), loader));
    }

    [[nodiscard]] Bytes ReadBytes(const std::string& path);

private:
    using Loader = std::shared_ptr<Asset> (*)(AssetSource&, const std::string&);

    virtual Bytes ReadFile(const std::string& path) = 0;

    std::shared_ptr<Asset> LoadOnce(const std::string& path, Type type, Loader loader);
    std::shared_ptr<Asset> LoadJson(const std::string& path, std::shared_ptr<Asset> (*read)(const Field&));

    std::map<std::pair<std::string, std::size_t>, std::weak_ptr<Asset>> m_Loaded; ///< By path and type.
    std::vector<std::string> m_Loading; ///< To catch a file that needs itself.
};

/// Loose files under one folder.
class FolderSource final : public AssetSource
{
public:
    explicit FolderSource(std::filesystem::path folder) : m_Folder(std::move(folder)) {}

private:
    Bytes ReadFile(const std::string& path) override;

    std::filesystem::path m_Folder;
};

} // namespace Engine
