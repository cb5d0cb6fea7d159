#pragma once

#include "engine/packages/PackageHooks.h"
#include "engine/packages/PackageManifest.h"

// What the packages ask of the application.

namespace TqGame::AOT
{

/// Reads a file whose every byte is scrambled with one key. That keeps casual eyes out, and protects nothing.
class BundleStream final : public Engine::FileStream
{
public:
    /// The app object's "bundleKey", which must be the packer's.
    static inline std::uint8_t KEY = 0;

    using FileStream::FileStream;

    [[nodiscard]] std::span<std::byte> Read(std::span<std::byte> buffer) override;
};

class FileStreamDecryption final : public Engine::IDecryptionServices
{
public:
    [[nodiscard]] static std::uint32_t GetManagedReadBufferSize() { return 1024; }

    Engine::AssetBundle::Shared LoadAssetBundle(const Engine::DecryptFileInfo& file,
                                                std::shared_ptr<Engine::FileStream>& stream) override;
    Engine::Task<Engine::AssetBundle::Shared> LoadAssetBundleAsync(
        const Engine::DecryptFileInfo& file, std::shared_ptr<Engine::FileStream>& stream) override;
};

/// Knows from a package's packaged manifest which files ship with the application.
class GameQueryServices final : public Engine::IBuiltinQueryServices
{
public:
    explicit GameQueryServices(std::string packageName) : m_PackageName(std::move(packageName)) {}

    /// Without a packaged version or manifest no file counts as packaged. A malformed manifest is an Exception.
    void Load();

    [[nodiscard]] bool Query(const std::string& packageName, const std::string& fileName,
                             const std::string& fileCRC) const override;

private:
    std::string m_PackageName;
    std::unique_ptr<Engine::PackageManifest> m_Manifest;
};

class RemoteServices final : public Engine::IRemoteServices
{
public:
    RemoteServices(std::string defaultHostServer, std::string fallbackHostServer);

    void ChangeRemoteServices(std::string defaultHostServer, std::string fallbackHostServer);

    [[nodiscard]] std::string GetRemoteMainURL(const std::string& fileName) const override;
    [[nodiscard]] std::string GetRemoteFallbackURL(const std::string& fileName) const override;

private:
    std::string _defaultHostServer;
    std::string _fallbackHostServer;
};

/// Passes the packages' lines on to the engine log.
class AssetPackageLogger final : public Engine::IPackageLogger
{
public:
    void Log(const std::string& message) override;
    void Warning(const std::string& message) override;
    void Error(const std::string& message) override;
    void Exception(const std::exception_ptr& exception) override;
};

} // namespace TqGame::AOT
