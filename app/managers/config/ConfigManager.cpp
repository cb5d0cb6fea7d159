#include "app/managers/config/ConfigManager.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/http/ReplaceFile.h"
#include "engine/tasks/Wait.h"
#include "foundation/tools/FileUtility.h"
#include "foundation/tools/PathUtility.h"

namespace TqGame::AOT
{
namespace
{

using namespace Engine;
using Path = std::filesystem::path;

constexpr float k_Timeout = 60;

Path LocalPath(const std::string& path)
{
    const Path client =
        Application::Settings().DataFolder / ConfigManager::DefaultFolderName() / ConfigManager::CLIENT_FOLDER;
    const std::optional<Path> inside = ResolveInside(client, path);
    if (!inside)
        throw ArgumentException(Format("'{0}' leaves the tables' folder.", path));
    return *inside;
}

std::string LanguageFile(const std::string& tag, const std::string& language)
{
    return tag + "/" + ConfigManager::LANGUAGES_FOLDER + "/" + language + ".bytes";
}

Task<> TryDownloadRemoteFile(std::string url, Path path, Action<const Path&> check = nullptr)
{
    for (std::int32_t times = 0; times < ConfigManager::MAX_TIMES; ++times)
    {
        const Task<Http::Response> fetch = Http::ReplaceFile(url, path, k_Timeout, check);
        const Http::Response response = co_await fetch;
        if (response.Succeeded())
            co_return;
    }
    Log::Info("The maximum number of downloads exceeded:" + path.string());
}

} // namespace

Task<> ConfigManager::Load(std::string url, std::string tag, std::string language)
{
    m_Root = std::move(url);
    m_Tag = tag;
    m_ConfigPath = LocalPath(tag);
    const Path catalogue = m_ResourcePath = m_ConfigPath + "/" + RESOURCE_FILE;
    std::filesystem::create_directories(Path(m_ConfigPath) / LANGUAGES_FOLDER);

    const Task<> fetch =
        TryDownloadRemoteFile(RemoteUrl(tag + "/" + RESOURCE_FILE), catalogue,
                              [tag](const Path& file) { std::ignore = TagData::ReadCatalogue(tag, file); });
    co_await fetch;
    LoadLocalData(tag, catalogue);

    const Task<> tables = UpdateConfigFileAsync(tag);
    co_await tables;
    const Task<std::string> texts = LoadLanguage(language);
    m_DefaultLanguagePath = co_await texts;
}

Task<std::string> ConfigManager::LoadLanguage(std::string language)
{
    const LocalizationData* row = m_ResourceData.TryGetLocalData(m_Tag, language);
    if (row == nullptr)
        throw KeyNotFoundException(Format("The catalogue of '{0}' has no language '{1}'.", m_Tag, language));

    const std::string local = LocalPath(LanguageFile(m_Tag, language));
    Log::Info("Local Language Path : " + local);
    if (Tools::FileUtility::GetFileMD5(local) != row->MD5)
    {
        const std::string remote = RemoteUrl(LanguageFile(m_Tag, language));
        Log::Info("Download Language Config : " + remote);
        const Task<> fetch = TryDownloadRemoteFile(remote, local);
        co_await fetch;
    }
    co_return local;
}

void ConfigManager::LoadLocal(const std::string& language)
{
    if (!m_Root)
        throw ArgumentNullException("No tables have been loaded, so there is no root.");
    const Path client = Path(*m_Root) / CLIENT_FOLDER;
    m_ConfigPath = client / m_Tag;
    m_DefaultLanguagePath = client / LanguageFile(m_Tag, language);
}

void ConfigManager::LoadLocalData(const std::string& tag, const Path& catalogue)
{
    if (!std::filesystem::exists(catalogue))
        return;
    TagData data = TagData::ReadCatalogue(tag, catalogue);
    m_ResourceData.RemoveTag(tag); // a restart must see what the host has now
    m_ResourceData.AddTag(tag, std::move(data.Tables), std::move(data.Locals));
}

Task<> ConfigManager::UpdateConfigFileAsync(std::string tag)
{
    const TagData* data = m_ResourceData.TryGetTagData(tag);
    if (data == nullptr)
        throw FileNotFoundException(Format("The catalogue of '{0}' could not be fetched.", tag));

    const auto waiting = std::make_shared<std::deque<TableData>>(data->Tables.begin(), data->Tables.end());
    m_CurrentDownloadCount = 0;
    m_TotalDownLoadCount = static_cast<std::int32_t>(waiting->size());
    std::vector<Task<>> workers;
    for (std::int32_t worker = 0; worker < s_WorkerCount; ++worker)
        workers.push_back(DownloadTableFiles(waiting));
    return WhenAll(std::move(workers));
}

Task<> ConfigManager::DownloadTableFiles(std::shared_ptr<std::deque<TableData>> waiting)
{
    for (; !waiting->empty(); ++m_CurrentDownloadCount)
    {
        const TableData table = std::move(waiting->front());
        waiting->pop_front();
        const std::string path = table.RelativePath();
        if (Tools::FileUtility::GetFileMD5(LocalPath(path)) == table.MD5)
            continue;
        const Task<> fetch = TryDownloadRemoteFile(RemoteUrl(path), LocalPath(path));
        co_await fetch;
    }
}

std::string ConfigManager::RemoteUrl(const std::string& path) const
{
    using Tools::PathUtility::GetRegularPath;
    return GetRegularPath(m_Root.value_or("")) + "/" + CLIENT_FOLDER + "/" + Http::EscapePath(GetRegularPath(path));
}

} // namespace TqGame::AOT
