#include "app/updater/PackageServices.h"

#include "app/managers/asset/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/io/PackagedFiles.h"

namespace TqGame::AOT
{
namespace
{

using namespace Engine;

std::string PackagedName(const std::string& packageName, const std::string& fileName)
{
    return Asset::AssetManager::DefaultFolderName() + "/" + packageName + "/" + fileName;
}

} // namespace

std::span<std::byte> BundleStream::Read(std::span<std::byte> buffer)
{
    const std::span<std::byte> delivered = FileStream::Read(buffer);
    const std::byte key{KEY};
    for (std::byte& byte : delivered)
        byte ^= key;
    return delivered;
}

AssetBundle::Shared FileStreamDecryption::LoadAssetBundle(const DecryptFileInfo& file,
                                                          std::shared_ptr<FileStream>& stream)
{
    stream = std::make_shared<BundleStream>(file.FileLoadPath);
    return AssetBundle::LoadFromStream(*stream, file.ContentCRC, GetManagedReadBufferSize());
}

Task<AssetBundle::Shared> FileStreamDecryption::LoadAssetBundleAsync(const DecryptFileInfo& file,
                                                                     std::shared_ptr<FileStream>& stream)
{
    stream = std::make_shared<BundleStream>(file.FileLoadPath);
    return AssetBundle::LoadFromStreamAsync(stream, file.ContentCRC, GetManagedReadBufferSize());
}

void GameQueryServices::Load()
{
    const std::string versionFile = PackagedName(m_PackageName, PackageManifest::VersionFileName(m_PackageName));
    if (m_PackageName.empty() || !PackagedFiles::Exists(versionFile))
        return;
    const std::string version = PackagedFiles::ReadText(versionFile);
    const std::string manifestFile =
        PackagedName(m_PackageName, PackageManifest::ManifestFileName(m_PackageName, version));
    if (version.empty() || !PackagedFiles::Exists(manifestFile))
        return;

    const Bytes bytes = PackagedFiles::ReadAll(manifestFile);
    BufferReader reader(bytes);
    m_Manifest = std::make_unique<PackageManifest>();
    m_Manifest->Read(reader);
}

bool GameQueryServices::Query(const std::string& packageName, const std::string& fileName,
                              const std::string& fileCRC) const
{
    const PackageBundle* bundle = m_Manifest ? m_Manifest->TryGetPackageBundleByFileName(fileName) : nullptr;
    return bundle && bundle->FileCRC == fileCRC && PackagedFiles::Exists(PackagedName(packageName, fileName));
}

RemoteServices::RemoteServices(std::string defaultHostServer, std::string fallbackHostServer)
{
    ChangeRemoteServices(std::move(defaultHostServer), std::move(fallbackHostServer));
}

void RemoteServices::ChangeRemoteServices(std::string defaultHostServer, std::string fallbackHostServer)
{
    _defaultHostServer = std::move(defaultHostServer);
    _fallbackHostServer = std::move(fallbackHostServer);
}

std::string RemoteServices::GetRemoteMainURL(const std::string& fileName) const
{
    return _defaultHostServer + "/" + fileName;
}

std::string RemoteServices::GetRemoteFallbackURL(const std::string& fileName) const
{
    return _fallbackHostServer + "/" + fileName;
}

void AssetPackageLogger::Log(const std::string& message)
{
    Log::Info(message);
}

void AssetPackageLogger::Warning(const std::string& message)
{
    Log::Warning(message);
}

void AssetPackageLogger::Error(const std::string& message)
{
    Log::Error(message);
}

void AssetPackageLogger::Exception(const std::exception_ptr& exception)
{
    Log::Exception(exception);
}

} // namespace TqGame::AOT
