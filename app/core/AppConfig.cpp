/*
 * Keeps the app's settings in one published component and fills them in layers: defaults, then the
 * scene's fields, then the configuration file, which overrides only what it contains. Initialize
 * has to publish the instance before Load or the accessors are of use, and Dispose withdraws it
 * together with the language and server data. The login URL goes through SetLoginUrl, which
 * derives the log and notice URLs from it and has App pass the log URL on to the SDK manager.
 */
#include "app/core/AppConfig.h"

#include "app/core/App.h"
#include "app/core/GamerServerConfig.h"
#include "app/core/IniData.h"
#include "engine/core/Application.h"
#include "engine/io/PackagedFiles.h"
#include "engine/scene/Template.h"

namespace TqGame::AOT
{
namespace
{

using namespace Engine;

const ComponentRegistration<AppConfig> k_AppConfig;

constexpr std::int32_t k_FrameRate = 60;

std::optional<std::string> ReadConfigFile()
{
    const std::filesystem::path downloaded = Application::Settings().DataFolder / AppConfig::k_ConfigFileName;
    if (std::filesystem::exists(downloaded))
        return File::ReadText(downloaded);
    if (PackagedFiles::Exists(AppConfig::k_ConfigFileName))
        return PackagedFiles::ReadText(AppConfig::k_ConfigFileName);
    // Means that there is no file at all; an empty file is still text and goes on to the parser.
    return std::nullopt;
}

} // namespace

// The server configuration is never null from here on, as ServerConfig dereferences it unchecked;
// Read replaces it only with another object.
AppConfig::AppConfig()
    : m_AppVersion(Application::Settings().Version), m_ServerConfig(std::make_shared<GamerServerConfig>())
{
}

void AppConfig::Initialize()
{
    // Must come first, because SetLoginUrl reaches the settings through Instance, which throws
    // while nothing is published.
    s_Instance = this;
    // Sets the URL to its own value for the side effect: the log and notice URLs are filled in for
    // the scene's server.
    SetLoginUrl(m_LoginURL);
    Application::Settings().TargetFrameRate = k_FrameRate;
    if (Application::k_IsMobilePlatform)
        Application::Settings().VSyncCount = 0;
    Log::SetFilter(LogType::Error);
}

void AppConfig::Dispose()
{
    // From here on Load returns false and the accessors that use Instance throw.
    s_Instance = nullptr;
    AppLanguage::Reset();
    Kestrane::Config_Servers::Forget();
}

bool AppConfig::Load()
{
    // False therefore has two meanings, no published instance and no file; only the second is
    // logged.
    if (!s_Instance)
        return false;
    const std::optional<std::string> text = ReadConfigFile();
    if (!text)
    {
        Log::Error("Streaming asset not found: {0}", k_ConfigFileName);
        return false;
    }

    // Parsed completely before anything is stored, so a parse error leaves the previous data and
    // settings in place.
    const auto data = std::make_shared<const IniData>(IniData::Parse(*text));
    // Kept after the load, because GetCustomData and ResetAppLanguate look things up in it later.
    s_Instance->m_Data = data;
    s_Instance->Read(*data);
    ResetAppLanguate();
    return true;
}

void AppConfig::SetLoginUrl(const std::string& url)
{
    AppConfig& config = Instance();
    config.m_LoginURL = url;
    config.m_LogUrl = ServerConfig().GetLogUrl(url);
    config.m_LogSign = ServerConfig().GetLogSign(url);
    config.m_NoticeUrl = ServerConfig().GetNoticeUrl(url);
    // This is the URL the SDK manager ends up with, so the log line shows an empty one while there
    // is no such manager, whatever m_LogUrl holds.
    const std::string logUrl = App::PassOnLogUrl();
    Log::Info(" DefSet\nLoginUrl : " + url + "\n LogUrl:" + logUrl + "\nNoticeUrl:" + config.m_NoticeUrl);
}

std::string AppConfig::GetCustomData(std::string_view key, const std::string& defaultValue)
{
    const IniData* data = s_Instance ? s_Instance->m_Data.get() : nullptr;
    // The key is put in lower case first, so "Title" is looked up as "title". The default is used
    // without an instance, a loaded file or a match; a key that is present but empty returns its
    // empty value.
    const std::string* value = data ? data->Find(k_CustomSectionName, ToLower(key)) : nullptr;
    return value ? *value : defaultValue;
}

void AppConfig::ResetAppLanguate()
{
    if (s_Instance)
        AppLanguage::ReadAllCustomData(s_Instance->m_Data.get());
}

void AppConfig::SetLoadingStepTips(AppStep step, std::string value)
{
    Instance().m_LoadingTips[step] = std::move(value);
}

std::shared_ptr<Net::SimulatorClient> AppConfig::LocalSimulatorClient()
{
    return Instance().m_LocalSimulatorClient;
}

void AppConfig::SetLocalSimulatorClient(std::shared_ptr<Net::SimulatorClient> client)
{
    Instance().m_LocalSimulatorClient = std::move(client);
}

void AppConfig::SetEnableNetworkDebug(bool enable)
{
    // The exchange compares the old value with the new one, so setting true twice passes it on
    // once. Both Read methods write the field directly and do not come through here.
    if (std::exchange(m_EnableNetworkDebug, enable) != enable)
        App::PassOnNetworkDebug(enable);
}

std::vector<std::pair<std::string, std::string>> AppConfig::LoginUrlChoices() const
{
    std::vector<std::pair<std::string, std::string>> choices;
    for (const ServerUrl& server : m_ServerConfig->AllServers)
        choices.emplace_back(server.Name, server.LoginUrl);
    return choices;
}

void AppConfig::Read(const Field& field)
{
    field.Read("useServer", m_UseServer);
    field.Read("loginURL", m_LoginURL);
    field.Read("appVersion", m_AppVersion);
    field.Read("channel", m_Channel);
    field.Read("resVersion", m_ResVersion);
    field.Read("enableRemoteConfig", m_EnableRemoteConfig);
    field.Read("remoteConfigUrl", m_RemoteConfigUrl);
    field.Read("language", m_Language);
    field.Read("enableUpdateAsset", m_EnableUpdateAsset);
    field.Read("enableUpdateAssetTips", m_EnableUpdateAssetTips);
    field.Read("hostServerIP", m_HostServerIP);
    field.Read("fallbackHostServer", m_FallbackHostServer);
    field.Read("debugLogType", m_DebugLogType);
    field.Read("gameMainScriptName", m_GameMainScriptName);
    field.Read("enableDebug", m_EnableDebug);
    field.Read("enableFlowDebug", m_EnableFlowDebug);
    field.Read("openGuide", m_OpenGuide);
    field.Read("enableNetworkDebug", m_EnableNetworkDebug);
    field.Read("syncOnlineTimeDuration", m_SyncOnlineTimeDuration);
    field.Read("enableGuideDebug", m_EnableGuideDebug);
    // A scene without this field, or with a null one, keeps the object made by the constructor.
    if (const auto servers = field.ValueOr<std::shared_ptr<GamerServerConfig>>("serverConfig", nullptr))
        m_ServerConfig = servers;
}

void AppConfig::Read(const IniData& data)
{
    const auto apply = [&](std::string_view key, auto& value) {
        // The current value is handed in as the default, so a key missing from the file keeps what
        // the scene or an earlier file set.
        value = IniExtensions::GetBaseValue(data, key, value);
    };

    // Has to precede the m_LogUrl, m_NoticeUrl and m_LogSign keys below. SetLoginUrl overwrites
    // those three from the server entry, so running it later would undo what the file says about
    // them.
    SetLoginUrl(IniExtensions::GetBaseValue(data, "login_url", m_LoginURL));
    apply("channel", m_Channel);
    apply("app_version", m_AppVersion);
    apply("res_version", m_ResVersion);
    apply("enable_remote_config", m_EnableRemoteConfig);
    apply("remote_config_url", m_RemoteConfigUrl);
    apply("language", m_Language);
    apply("enable_update_asset", m_EnableUpdateAsset);
    apply("m_EnableUpdateAssetTips", m_EnableUpdateAssetTips);
    apply("remote_assets_url", m_HostServerIP);
    apply("remote_assets_url_fallback", m_FallbackHostServer);
    Log::Info("m_HostServerIP : " + m_HostServerIP + "\n m_FallbackHostServer : " + m_FallbackHostServer +
              "\nm_RemoteConfigUrl: " + m_RemoteConfigUrl);

    apply("enable_network_debug", m_EnableNetworkDebug);
    apply("enable_flow_debug", m_EnableFlowDebug);
    apply("enable_debug", m_EnableDebug);
    // The file gives the log type as a number, so it passes through an integer; without the key
    // the current type comes back unchanged.
    auto logType = static_cast<std::int32_t>(m_DebugLogType);
    apply("debug_log_type", logType);
    m_DebugLogType = static_cast<LogType>(logType);
    apply("open_guide", m_OpenGuide);
    apply("m_LogUrl", m_LogUrl);
    apply("m_NoticeUrl", m_NoticeUrl);
    apply("m_LogSign", m_LogSign);
    // Passed on a second time, because the file may have replaced the log URL since SetLoginUrl
    // did so.
    const std::string logUrl = App::PassOnLogUrl();
    Log::Info(" IniData Set \n LoginUrl : " + m_LoginURL + "\nLogSign:" + logUrl + "\nNoticeUrl:" + m_NoticeUrl);

    apply("m_SyncOnlineTimeDuration", m_SyncOnlineTimeDuration);
}

} // namespace TqGame::AOT
