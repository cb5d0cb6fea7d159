#include "engine/assets/AssetSource.h"

#include "engine/assets/Field.h"
#include "engine/assets/Resources.h"
#include "engine/core/Format.h"
#include "engine/core/ScopeExit.h"
#include "engine/core/Text.h"

#include <algorithm>

namespace Engine
{

Bytes AssetSource::ReadBytes(const std::string& path)
{
    return path.starts_with(Resources::k_Prefix) ? Resources::Source().ReadFile(path) : ReadFile(path);
}

std::shared_ptr<Asset> AssetSource::LoadOnce(const std::string& path, Type type, Loader loader)
{
    if (path.starts_with(Resources::k_Prefix) && this != &Resources::Source())
        return Resources::Source().LoadOnce(path, type, loader);

    const std::pair key(path, type.Hash());
    if (const auto found = m_Loaded.find(key); found != m_Loaded.end())
    {
        if (std::shared_ptr<Asset> asset = found->second.lock(); asset && asset->IsAlive())
            return asset;
    }

    if (std::ranges::find(m_Loading, path) != m_Loading.end())
        throw InvalidDataException(Format("{0}: the file refers to itself.", path));
    m_Loading.push_back(path);
    const ScopeExit done([this] { m_Loading.pop_back(); });

    std::shared_ptr<Asset> asset = loader(*this, path);
    if (asset->Name().empty())
    {
        const std::string file = path.substr(path.find_last_of("/:") + 1);
        asset->SetName(file.substr(0, file.find('.')));
    }
    m_Loaded[key] = asset;
    return asset;
}

std::shared_ptr<Asset> AssetSource::LoadJson(const std::string& path, std::shared_ptr<Asset> (*read)(const Field&))
{
    FieldContext context(std::make_shared<Document>(path, AsText(ReadBytes(path)), shared_from_this()));
    const Field root(context);
    std::shared_ptr<Asset> asset = read(root);
    root.RejectUnread();
    return asset;
}

Bytes FolderSource::ReadFile(const std::string& path)
{
    const std::optional<std::filesystem::path> file = ResolveInside(m_Folder, path);
    if (!file)
        throw FileNotFoundException(Format("'{0}' lies outside '{1}'.", path, m_Folder.string()));
    return File::ReadAll(*file);
}

} // namespace Engine
