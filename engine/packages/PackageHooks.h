#pragma once

#include "engine/packages/AssetBundle.h"

// What an application tells the packages about itself.

namespace Engine
{

struct DecryptFileInfo
{
    std::filesystem::path FileLoadPath;
    std::uint32_t ContentCRC = 0;
};

/// Opens the bundles that the manifest marks as encrypted. `stream` is set to what the bundle is read from: the bundle
/// counts only when that stream read the whole file as stored, and its bytes have the manifest's SHA-256.
class IDecryptionServices
{
public:
    virtual ~IDecryptionServices() = default;

    virtual AssetBundle::Shared LoadAssetBundle(const DecryptFileInfo& file, std::shared_ptr<FileStream>& stream) = 0;
    virtual Task<AssetBundle::Shared> LoadAssetBundleAsync(const DecryptFileInfo& file,
                                                           std::shared_ptr<FileStream>& stream) = 0;
};

class IBuiltinQueryServices
{
public:
    virtual ~IBuiltinQueryServices() = default;

    /// Whether exactly that file ships with the application, and so need not be fetched.
    [[nodiscard]] virtual bool Query(const std::string& packageName, const std::string& fileName,
                                     const std::string& fileCRC) const = 0;
};

class IRemoteServices
{
public:
    virtual ~IRemoteServices() = default;

    /// `fileName` is percent-encoded already.
    [[nodiscard]] virtual std::string GetRemoteMainURL(const std::string& fileName) const = 0;
    [[nodiscard]] virtual std::string GetRemoteFallbackURL(const std::string& fileName) const = 0;
};

class IPackageLogger
{
public:
    virtual ~IPackageLogger() = default;

    virtual void Log(const std::string& message) = 0;
    virtual void Warning(const std::string& message) = 0;
    virtual void Error(const std::string& message) = 0;
    virtual void Exception(const std::exception_ptr& exception) = 0;
};

/// With nothing set, a package is offline: it serves its packaged copy, which must not be encrypted.
struct PackageParameters
{
    std::shared_ptr<IDecryptionServices> Decryption;
    std::shared_ptr<IBuiltinQueryServices> BuiltinQuery;
    std::shared_ptr<IRemoteServices> Remote;

    /// When set, a manifest that is not the packaged one counts only with a signature that fits this key.
    std::optional<std::string> PublicKey;
};

} // namespace Engine
