#pragma once

#include "app/core/AppLanguage.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"

namespace TqGame::AOT
{

class GamerServerConfig;

namespace Net
{
class SimulatorClient;
}

/// The application's settings: those of the boot scene, overridden by config.ini. The static accessors read the
/// instance that Initialize published, and are a NullReferenceException without one.
class AppConfig final : public Engine::Component
{
public:
    static constexpr const char* k_ConfigFileName = "config.ini";
    static constexpr const char* k_CustomSectionName = "Custom";

    /// The stored preference that holds the player's language tag.
    static constexpr const char* LanguageCookieStr = "LanguageEnvironment";

    AppConfig();

    void Initialize();
    void Dispose();

    /// Reads config.ini from the data folder, or else the packaged one. False when there is none. A file that does not
    /// parse is a FormatException, and changes nothing.
    static bool Load();

    /// Also selects the log and notice URLs of the server entry with that login URL.
    static void SetLoginUrl(const std::string& url);

    [[nodiscard]] static std::string GetCustomData(std::string_view key, const std::string& defaultValue);

    /// Takes the texts of the last file again, for the current language.
    static void ResetAppLanguate();

    static void SetLoadingStepTips(AppStep step, std::string value);
    [[nodiscard]] static const std::map<AppStep, std::string>& LoadingTips() { return Instance().m_LoadingTips; }

    [[nodiscard]] static bool UseServer() { return Instance().m_UseServer; }
    [[nodiscard]] static const std::string& LoginURL() { return Instance().m_LoginURL; }
    [[nodiscard]] static const std::string& AppVersion() { return Instance().m_AppVersion; }
    [[nodiscard]] static const std::string& Channel() { return Instance().m_Channel; }
    [[nodiscard]] static std::int32_t ResVersion() { return Instance().m_ResVersion; }
    [[nodiscard]] static bool EnableRemoteConfig() { return Instance().m_EnableRemoteConfig; }
    [[nodiscard]] static const std::string& RemoteConfigUrl() { return Instance().m_RemoteConfigUrl; }
    [[nodiscard]] static const std::string& Language() { return Instance().m_Language; }
    [[nodiscard]] static bool EnableUpdateAsset() { return Instance().m_EnableUpdateAsset; }
    [[nodiscard]] static bool EnableUpdateAssetTips() { return Instance().m_EnableUpdateAssetTips; }
    [[nodiscard]] static const std::string& HostServerIP() { return Instance().m_HostServerIP; }
    [[nodiscard]] static const std::string& FallbackHostServer() { return Instance().m_FallbackHostServer; }
    [[nodiscard]] static Engine::LogType DebugLogType() { return Instance().m_DebugLogType; }
    [[nodiscard]] static const std::string& GameMainScriptName() { return Instance().m_GameMainScriptName; }
    [[nodiscard]] static bool EnableDebug() { return Instance().m_EnableDebug; }
    [[nodiscard]] static bool EnableFlowDebug() { return Instance().m_EnableFlowDebug; }
    [[nodiscard]] static bool OpenGuide() { return Instance().m_OpenGuide; }
    [[nodiscard]] static bool EnableNetworkDebug() { return Instance().m_EnableNetworkDebug; }
    [[nodiscard]] static std::int32_t SyncOnlineTimeDuration() { return Instance().m_SyncOnlineTimeDuration; }
    [[nodiscard]] static bool EnableGuideDebug() { return Instance().m_EnableGuideDebug && OpenGuide(); }
    [[nodiscard]] static std::string ConfigFileName() { return k_ConfigFileName; }
    [[nodiscard]] static const GamerServerConfig& ServerConfig() { return *Instance().m_ServerConfig; }

    /// These three are empty while no instance is published.
    [[nodiscard]] static std::string LogUrl() { return s_Instance ? s_Instance->m_LogUrl : ""; }
    [[nodiscard]] static std::string NoticeUrl() { return s_Instance ? s_Instance->m_NoticeUrl : ""; }
    [[nodiscard]] static std::string LogSign() { return s_Instance ? s_Instance->m_LogSign : ""; }

    /// Stands in for the game server while UseServer is false. It is code, so it is set by code. May be null.
    [[nodiscard]] static std::shared_ptr<Net::SimulatorClient> LocalSimulatorClient();
    static void SetLocalSimulatorClient(std::shared_ptr<Net::SimulatorClient> client);

    /// For tools. A change reaches the network client while the app is running.
    void SetEnableNetworkDebug(bool enable);

    /// For tools: the name and login URL of every server.
    [[nodiscard]] std::vector<std::pair<std::string, std::string>> LoginUrlChoices() const;

    void Read(const Engine::Field& field) override;

private:
    [[nodiscard]] static AppConfig& Instance() { return Engine::Deref(s_Instance, "configuration"); }

    void Read(const IniData& data);

    static inline Engine::Handle<AppConfig> s_Instance;

    bool m_UseServer = false;
    std::string m_LoginURL;
    std::string m_AppVersion;
    std::string m_Channel;
    std::int32_t m_ResVersion = 0;
    bool m_EnableRemoteConfig = false;
    std::string m_RemoteConfigUrl;
    std::string m_Language = "en";
    bool m_EnableUpdateAsset = false;
    bool m_EnableUpdateAssetTips = false;
    std::string m_HostServerIP = "http://127.0.0.1";
    std::string m_FallbackHostServer = "http://127.0.0.1";
    Engine::LogType m_DebugLogType = Engine::LogType::Warning;
    std::string m_GameMainScriptName;
    bool m_EnableDebug = false;
    bool m_EnableFlowDebug = false;
    bool m_OpenGuide = false;
    bool m_EnableNetworkDebug = false;
    std::int32_t m_SyncOnlineTimeDuration = 60;
    bool m_EnableGuideDebug = false;
    std::shared_ptr<GamerServerConfig> m_ServerConfig;
    std::shared_ptr<Net::SimulatorClient> m_LocalSimulatorClient;
    std::map<AppStep, std::string> m_LoadingTips = AppLanguage::DefaultLoadingTips();

    std::shared_ptr<const IniData> m_Data; ///< The last file that was read.
    std::string m_LogUrl;
    std::string m_NoticeUrl;
    std::string m_LogSign;
};

} // namespace TqGame::AOT
