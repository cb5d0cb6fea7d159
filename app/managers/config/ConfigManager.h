#pragma once

#include "app/core/ManagerBase.h"
#include "app/managers/config/ResourceData.h"

#include <deque>

namespace TqGame::AOT
{

/// Keeps a copy of the game's tables and language files in the data folder, in step with a table host. A file that
/// cannot be fetched is only logged, and the copy from before stays.
class ConfigManager final : public ManagerBase
{
public:
    static constexpr const char* CLIENT_FOLDER = "Client";
    static constexpr const char* LANGUAGES_FOLDER = "Languages";
    static constexpr const char* RESOURCE_FILE = "CATALOG";
    static constexpr std::int32_t MAX_TIMES = 5;

    [[nodiscard]] static std::string DefaultFolderName() { return "Config"; }

    /// Fetches the tag's catalogue, then whichever tables and language file differ from it. Fails when there is no
    /// catalogue, when the host's is malformed, and when it does not list the language.
    Engine::Task<> Load(std::string url, std::string tag, std::string language);

    /// Brings a language of the current tag up to date, and gives the path of its file.
    Engine::Task<std::string> LoadLanguage(std::string language);

    /// Points the paths into the root of the last Load itself, for a root that is a folder.
    void LoadLocal(const std::string& language);

    /// The catalogue, the tag's folder and the language file. The tables lie below the parent of the tag's folder.
    [[nodiscard]] const std::string& ResourcePath() const { return m_ResourcePath; }
    [[nodiscard]] const std::string& ConfigPath() const { return m_ConfigPath; }
    [[nodiscard]] const std::string& DefaultLanguagePath() const { return m_DefaultLanguagePath; }

    /// Tables of the tag, and those handled so far, whether fetched or current.
    [[nodiscard]] std::int32_t TotalDownLoadCount() const { return m_TotalDownLoadCount; }
    [[nodiscard]] std::int32_t CurrentDownloadCount() const { return m_CurrentDownloadCount; }

private:
    static constexpr std::int32_t s_WorkerCount = 5;

    void OnDispose() override { m_ResourceData.OnDispose(); }

    void LoadLocalData(const std::string& tag, const std::filesystem::path& catalogue);
    Engine::Task<> UpdateConfigFileAsync(std::string tag);
    Engine::Task<> DownloadTableFiles(std::shared_ptr<std::deque<TableData>> waiting);

    /// Of a path below the client folder.
    [[nodiscard]] std::string RemoteUrl(const std::string& path) const;

    std::string m_ResourcePath;
    std::string m_ConfigPath;
    std::string m_DefaultLanguagePath;
    std::int32_t m_CurrentDownloadCount = 0;
    std::int32_t m_TotalDownLoadCount = 0;
    std::optional<std::string> m_Root;
    std::string m_Tag;
    ResourceData m_ResourceData;
};

} // namespace TqGame::AOT
