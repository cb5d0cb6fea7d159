#include "app/updater/Updater.h"

#include "app/core/AppConfig.h"
#include "app/managers/asset/AssetManager.h"
#include "app/managers/hotfix/HotfixManager.h"
#include "app/updater/AppUtility.h"
#include "app/updater/PackageServices.h"
#include "engine/core/Application.h"
#include "engine/http/ReplaceFile.h"
#include "engine/io/PackagedFiles.h"
#include "engine/packages/Package.h"
#include "foundation/tools/PathUtility.h"

namespace TqGame::AOT
{
namespace
{

using namespace Engine;

constexpr std::int32_t k_ConfigAttempts = 3;
constexpr float k_Timeout = 60;
constexpr DownloadOptions k_Download = {.MaxParallel = 10, .Retries = 3, .Timeout = k_Timeout};

std::array<std::string, 2> PackageNames()
{
    return {Asset::AssetManager::PackageName(), HotfixManager::PackageName()};
}

/// The failures that the wait for a request raises; a request that ends otherwise without success is only reported.
bool Raises(Http::Result outcome)
{
    using enum Http::Result;
    return outcome == ConnectionError || outcome == ProtocolError || outcome == DataProcessingError;
}

std::shared_ptr<Package> GetPackage(const std::string& name)
{
    std::shared_ptr<Package> package = Packages::Find(name);
    if (!package)
        throw InvalidOperationException(Format("There is no package {0}.", name));
    return package;
}

PackageParameters HostParameters(const std::string& packageName)
{
    const auto query = std::make_shared<GameQueryServices>(packageName);
    query->Load();

    PackageParameters parameters;
    parameters.Decryption = std::make_shared<FileStreamDecryption>();
    parameters.BuiltinQuery = query;
    parameters.Remote =
        std::make_shared<RemoteServices>(AppUtility::GetAssetsRemoteURL(AppConfig::HostServerIP(), packageName),
                                         AppUtility::GetAssetsRemoteURL(AppConfig::FallbackHostServer(), packageName));
    if (packageName == HotfixManager::PackageName())
        parameters.PublicKey = PackagedFiles::ReadText(HotfixManager::k_PublicKeyFileName);
    return parameters;
}

} // namespace

Task<> Updater::InitializeAsync()
{
    Packages::Initialize(Asset::AssetManager::DefaultFolderName());
    const Task<> content = CreatePackageAsync(Asset::AssetManager::PackageName(), BuildKind::BuiltinBundles);
    co_await content;
    const Task<> hotfix = CreatePackageAsync(HotfixManager::PackageName(), BuildKind::RawFile);
    co_await hotfix;
}

Task<> Updater::DownloadAppConfig()
{
    using Tools::PathUtility::GetRegularPath;
    const std::string path = Application::Settings().DataFolder / AppConfig::ConfigFileName();
    return TryDownloadRemoteFile(GetRegularPath(AppUtility::GetAppConfigRemoteURL(AppConfig::HostServerIP())),
                                 GetRegularPath(path), 0);
}

Task<bool> Updater::CheckUpdateAsync()
{
    m_Operations.clear();
    m_TotalDownloadCount = 0;
    m_TotalDownloadBytes = 0;
    m_LastDownloadBytes = 0;
    m_CheckUpdateProgress = 0;

    const auto names = PackageNames();
    for (const std::string& name : names)
    {
        const Task<std::shared_ptr<Downloader>> creation = CreateDownloader(name);
        std::shared_ptr<Downloader> downloader = co_await creation;
        TryAppendDownloadQueue(std::move(downloader));
        m_CheckUpdateProgress += 1.0f / static_cast<float>(names.size());
    }
    co_return !m_Operations.empty();
}

Task<> Updater::DownloadAsync()
{
    const std::vector<std::shared_ptr<Downloader>> operations = m_Operations; // a restart may check again meanwhile
    for (const std::shared_ptr<Downloader>& downloader : operations)
    {
        co_await downloader->Begin();
        if (!downloader->Succeeded())
        {
            Log::Error("下载出错： " + downloader->Error());
            throw AssetDownloadException(downloader->Error());
        }
    }
    for (const std::string& name : PackageNames())
    {
        const Task<> clearing = ClearUnusedCacheFiles(name);
        co_await clearing;
    }
}

Task<> Updater::TryDownloadRemoteFile(std::string url, std::string path, std::int32_t times)
{
    if (times >= k_ConfigAttempts)
    {
        Log::Info("The maximum number of downloads exceeded:" + path);
        co_return;
    }

    Log::Info("Download Remove File : " + url + "\n " + path + " ");
    bool failed = true;
    try
    {
        const Task<Http::Response> fetch = Http::ReplaceFile(url, path, k_Timeout);
        const Http::Response response = co_await fetch;
        if (Raises(response.Outcome))
            throw WebRequestException(Format("{0}: {1}", response.Outcome, response.Error));
        failed = !response.Succeeded();
        if (failed)
            Log::Error("config下载失败[{0}],失败次数[{1}],失败原因：{2}", response.Outcome, times, response.Error);
    }
    catch (...)
    {
        Log::Exception();
    }

    if (failed)
    {
        const Task<> again = TryDownloadRemoteFile(url, path, times + 1);
        co_await again;
    }
    Log::Info("Download Remove File IsFailed : {0} ", failed);
}

Task<> Updater::CreatePackageAsync(std::string packageName, [[maybe_unused]] BuildKind kind)
{
    // Whether it worked shows later: a package without a manifest may still get one from the host.
    const std::shared_ptr<Package> package = Packages::Create(packageName);
    const Task<PackageResult> initialization =
        package->InitializeAsync(AppConfig::EnableUpdateAsset() ? HostParameters(packageName) : PackageParameters());
    co_await initialization;
}

Task<std::shared_ptr<Downloader>> Updater::CreateDownloader(std::string packageName)
{
    const std::shared_ptr<Package> package = GetPackage(packageName);
    const Task<std::string> versionRequest = UpdatePackageVersion(package);
    const std::string version = co_await versionRequest;
    const Task<> manifestRequest = UpdateManifest(package, version);
    co_await manifestRequest;

    std::shared_ptr<Downloader> downloader = package->CreateDownloader(k_Download);
    if (downloader->TotalDownloadCount() > 0)
        co_return downloader;
    Log::Info("Not found any download files !");
    downloader->Cancel();
    co_return nullptr;
}

Task<std::string> Updater::UpdatePackageVersion(std::shared_ptr<Package> package)
{
    const Task<PackageResult> request = Deref(package, "package").UpdatePackageVersionAsync(true, k_Timeout);
    const PackageResult result = co_await request;
    if (!result.Succeeded())
        Log::Error("资源[" + package->Name() + "]更新失败：\n  " + result.Error);
    co_return result.Version;
}

Task<> Updater::UpdateManifest(std::shared_ptr<Package> package, std::string version)
{
    const Task<PackageResult> request = Deref(package, "package").UpdatePackageManifestAsync(version, true, k_Timeout);
    const PackageResult result = co_await request;
    if (result.Succeeded())
        co_return;
    Log::Error("资源清单[" + package->Name() + "_" + version + "]拉取失败：  " + result.Error);
    throw AssetUpdateManifestException(result.Error);
}

void Updater::TryAppendDownloadQueue(std::shared_ptr<Downloader> downloader)
{
    if (!downloader)
        return;
    m_TotalDownloadCount += downloader->TotalDownloadCount();
    m_TotalDownloadBytes += downloader->TotalDownloadBytes();
    downloader->OnError = OnDownloadErrorFunction;
    downloader->OnProgress = OnDownloadProgressUpdateFunction;
    downloader->OnOver = OnDownloadOverFunction;
    downloader->OnStartFile = OnStartDownloadFileFunction;
    m_Operations.push_back(std::move(downloader));
}

Task<> Updater::ClearUnusedCacheFiles(std::string packageName)
{
    Log::Info(packageName + "更新完成，清理未使用的缓存文件 ...");
    return GetPackage(packageName)->ClearUnusedCacheFilesAsync();
}

std::int32_t Updater::CurrentDownloadCount() const
{
    std::int32_t count = 0;
    for (const std::shared_ptr<Downloader>& downloader : m_Operations)
        count += downloader->CurrentDownloadCount();
    return count;
}

std::int64_t Updater::CurrentDownloadBytes() const
{
    std::int64_t bytes = 0;
    for (const std::shared_ptr<Downloader>& downloader : m_Operations)
        bytes += downloader->CurrentDownloadBytes();
    return bytes;
}

std::int64_t Updater::GetLastDownloadBytes()
{
    const std::int64_t current = CurrentDownloadBytes();
    return std::max<std::int64_t>(current - std::exchange(m_LastDownloadBytes, current), 0);
}

} // namespace TqGame::AOT
