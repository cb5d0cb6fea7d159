/*
 * Follows settings from their sources to the static getters that hand them out: the configured
 * JSON, the packaged and the downloaded config.ini, the server table, the texts of a language and
 * the stored cookies. A test usually writes a source, loads it and then reads the getters, with
 * the log showing what was refused. Restart begins a new run over the same folder, which separates
 * what is kept in the file from what lives in memory. The last test covers the JSON getters on
 * their own.
 */
#include "app/core/Cookie.h"
#include "app/core/GamerServerConfig.h"
#include "app/core/IniData.h"
#include "app/core/JsonExtensions.h"
#include "engine/core/Application.h"
#include "tests/app/support/AppTest.h"

#include <nlohmann/json.hpp>

namespace
{

using namespace Engine;
using namespace Testing;
using namespace TqGame::AOT;

using Settings = AppTest;

// The text is a run of members without outer braces. B has no logSign of its own, so it falls back
// on defaultLogSign.
const std::string k_Servers =
    R"("loginURL": "http://a/login", "serverConfig": {"defaultLogSign": "common", "allServers": [
    {"name": "A", "loginUrl": "http://a/login", "logUrl": "http://a/log", "logSign": "secret"},
    {"name": "B", "loginUrl": "http://b/login", "logUrl": "http://b/log", "noticeUrl": "http://b/notice"}]})";

TEST_F(Settings, TheDownloadedFileWinsAndOnlyValidValuesApply)
{
    Configure(R"("enableUpdateAsset": true, "remoteConfigUrl": "x", "channel": "store")");
    EXPECT_FALSE(AppConfig::Load());
    EXPECT_THAT(TakeErrors(), ElementsAre("Streaming asset not found: config.ini"));

    Packaged().Write("config.ini", "[Base]\nres_version=1\n[Custom]");
    EXPECT_TRUE(AppConfig::Load());
    EXPECT_EQ(AppConfig::ResVersion(), 1);

    // The lower-case true switches a setting on, with or without spaces around it, while True
    // reads as false and overrides the configured true. An empty address replaces "x", and the
    // channel, which this file does not mention, stays as configured.
    Folder().Write("config.ini", "\xEF\xBB\xBF; note\r\n[Base]\r\nenable_update_asset=True\r\nopen_guide = true\r\n"
                                 "debug_log_type=x\r\nres_version= -3\r\nremote_config_url=\r\n[Custom]\r\n");
    EXPECT_TRUE(AppConfig::Load());
    EXPECT_FALSE(AppConfig::EnableUpdateAsset());
    EXPECT_TRUE(AppConfig::OpenGuide());
    EXPECT_EQ(AppConfig::DebugLogType(), LogType::Warning);
    EXPECT_EQ(AppConfig::ResVersion(), -3);
    EXPECT_EQ(AppConfig::RemoteConfigUrl(), "");
    EXPECT_EQ(AppConfig::Channel(), "store");

    for (const char* garbage : {"[Base]\nres_version=9\nstray", "<html lang=en>", "[Base\nres_version=9"})
    {
        Folder().Write("config.ini", garbage);
        EXPECT_THROW(AppConfig::Load(), FormatException) << garbage;
        // Two of these texts hold a readable res_version=9, yet the value stays -3: a file that
        // fails to parse applies nothing.
        EXPECT_EQ(AppConfig::ResVersion(), -3);
    }
}

TEST_F(Settings, TheLoginUrlSelectsAServerWhoseKeyIsNeverLogged)
{
    Configure(k_Servers);
    EXPECT_EQ(AppConfig::LogSign(), "secret");

    // The login address picks B, whose notice address is then used, while the file's own log
    // address wins over B's.
    Folder().Write("config.ini", "[Base]\nlogin_url=http://b/login\nm_LogUrl=http://other\n[Custom]");
    AppConfig::Load();
    EXPECT_EQ(AppConfig::LogUrl(), "http://other");
    EXPECT_EQ(AppConfig::NoticeUrl(), "http://b/notice");
    EXPECT_EQ(AppConfig::LogSign(), "common");

    AppConfig::SetLoginUrl("http://unknown");
    // No server has this address, so the log address is emptied, the one from the file included.
    EXPECT_EQ(AppConfig::LogUrl(), "");
    EXPECT_THAT(Logged(), Each(Not(AnyOf(HasSubstr("secret"), HasSubstr("common")))));
}

TEST_F(Settings, TextsFollowTheStoredLanguage)
{
    Folder().Write("config.ini", "[Custom]\nlabel_login_en=Log in\nlabel_login_fr=Entrer\nappstep_error_en=Oh: {0}");
    AppConfig::Load();
    EXPECT_EQ(AppLanguage::Label_Login, "Log in");
    EXPECT_EQ(AppConfig::LoadingTips().at(AppStep::Error), "Oh: {0}");
    EXPECT_EQ(AppConfig::LoadingTips().at(AppStep::LoadingAssets), "正在下载资源");

    Cookie::SetPublic("LanguageEnvironment", "fr");
    // The stored language takes effect here. French has no text for the error step, so the English
    // one stays and the gap is logged.
    AppConfig::ResetAppLanguate();
    EXPECT_EQ(AppLanguage::Label_Login, "Entrer");
    EXPECT_EQ(AppLanguage::AppStep_Error, "Oh: {0}");
    EXPECT_THAT(Logged(), Contains("字段：appstep_error_fr 不能获取到自定义值，将保持默认"));
    // Keys of custom data are found whatever their case.
    EXPECT_EQ(AppConfig::GetCustomData("Label_Login_FR", "none"), "Entrer");
}

TEST_F(Settings, AChosenLanguageIsStoredAtOnceAndItsTextsReplaceThoseOfTheLast)
{
    Folder().Write("config.ini", "[Base]\nlanguage=zh\n[Custom]\nlabel_login_en=Log in");
    AppConfig::Load();
    EXPECT_EQ(AppLanguage::Tag(), "zh");

    AppLanguage::SetTag("en");
    EXPECT_EQ(AppLanguage::Tag(), "en");
    EXPECT_EQ(AppLanguage::Label_Login, "Log in");
    EXPECT_THAT(Folder().Read("preferences.cbor"), HasSubstr("LanguageEnvironment"));

    AppLanguage::SetTag("zh");
    // The file has no Chinese label, so the built-in one returns and the English text does not
    // linger.
    EXPECT_EQ(AppLanguage::Label_Login, "登录");
}

TEST_F(Settings, AServerTableWithARepeatedNameIsNeverHandedOut)
{
    Configure(ReplaceAll(k_Servers, R"("B")", R"("A")"));
    EXPECT_THROW(std::ignore = Kestrane::Config_Servers::Dict_Servers(), ArgumentException);
    // Asked twice on purpose: the failure of the first call must not leave a half-filled table for
    // the second to return.
    EXPECT_THROW(std::ignore = Kestrane::Config_Servers::Dict_Servers(), ArgumentException);
    Configure(k_Servers);
    EXPECT_EQ(Kestrane::Config_Servers::Dict_Servers().at("B").m_LoginURL, "http://b/login");
}

TEST_F(Settings, ServerToolsDeriveUrlsAndChangeTheScheme)
{
    GamerServerConfig table;
    table.AllServers = {{.LoginUrl = "http://login.x/login", .GMUrl = "http://gm"}};
    // The missing addresses are derived before the change of scheme, so they become https too. For
    // login.x/login, both the host's and the path's login are replaced, giving notice.x/notice.
    table.AutoSetNoticeAndLog();
    table.SetAsHttps();
    EXPECT_EQ(table.GetNoticeUrl("https://login.x/login"), "https://notice.x/notice");
    EXPECT_EQ(table.GetLogUrl("https://login.x/login"), "https://logRecord.x/logRecord");
    EXPECT_EQ(table.GetGMUrl("https://login.x/login"), "https://gm");
}

TEST_F(Settings, CookiesOutlastTheRunButTheLoginDoesNot)
{
    Cookie::SetPrivate("coins", 1);
    EXPECT_THAT(TakeErrors(), ElementsAre("Player should be logged in!"));
    Cookie::SetUserGUID("42");
    Cookie::SetPrivate("coins", 5);
    Cookie::SetPublic("volume", 0.3f);
    // A lone 0xff byte is not valid UTF-8 and must still come back unchanged.
    Cookie::SetPublic("bytes", "\xff");
    Cookie::SetPublic("two", 2);

    Restart();
    EXPECT_EQ(Cookie::GetCacheUserGuid(), "42");
    // The user's GUID is remembered, but nobody is logged in after the restart, so a private read
    // logs an error and gives the default. The value itself is still stored under the GUID and the
    // key, as 42_coins.
    EXPECT_EQ(Cookie::GetPrivate("coins", -1), -1);
    EXPECT_THAT(TakeErrors(), SizeIs(1));
    EXPECT_EQ(Cookie::GetPublic("42_coins", 0), 5);
    EXPECT_EQ(Cookie::GetPublic("volume", 0.0f), 0.3f);
    EXPECT_EQ(Cookie::GetPublic("volume", "other kind"), "other kind");
    EXPECT_EQ(Cookie::GetPublic("bytes", ""), "\xff");
    // The stored 2 reads as false instead of giving the default true, unlike the number read as
    // text above.
    EXPECT_FALSE(Cookie::GetPublic("two", true));
    EXPECT_TRUE(Cookie::GetPublic("absent", true));
}

TEST_F(Settings, APauseSavesThePreferencesAndADamagedFileIsSetAside)
{
    Folder().Write("preferences.cbor", "\xbf garbage");
    // The first use of the cookies reads the file, finds the damage and moves the file away. The
    // new value reaches the disk at the pause.
    Cookie::SetPublic("key", "value");
    EXPECT_THAT(TakeErrors(), ElementsAre(EndsWith("preferences.cbor.damaged")));
    Application::SetPaused(true);
    EXPECT_THAT(Folder().Read("preferences.cbor"), HasSubstr("value"));

    // A file damaged again is set aside beside the first copy.
    Restart();
    Folder().Write("preferences.cbor", "\xbf more garbage");
    EXPECT_TRUE(Cookie::GetPublic("absent", true));
    EXPECT_THAT(TakeErrors(), ElementsAre(EndsWith("preferences.cbor.damaged.2")));
    EXPECT_EQ(Folder().Read("preferences.cbor.damaged"), "\xbf garbage");
    EXPECT_EQ(Folder().Read("preferences.cbor.damaged.2"), "\xbf more garbage");
}

TEST_F(Settings, JsonGettersWarnAndGiveDefaults)
{
    using namespace JsonExtensions;
    const Json data = Json::parse(R"({"small": 5, "big": 4294967297, "real": 5.0, "list": [1, 2]})");
    // Marks the end of the log, so that the last check sees just the lines the getters add.
    const std::size_t before = Logged().size();

    EXPECT_EQ(GetLongVal(data, "small"), 5);
    EXPECT_EQ(GetLongVal(data, "big"), 4294967297);
    EXPECT_EQ(GetFloatVal(data, "real"), 5);
    EXPECT_EQ(GetEnumVal<AppStep>(data, "small"), AppStep::CheckResVersion);
    EXPECT_THAT(GetVal<std::vector<int>>(data, "list"), ElementsAre(1, 2));
    EXPECT_THAT(GetVal<std::vector<int>>("[3]"), ElementsAre(3));
    // A null object gives 0 without a warning, as the three expected lines show.
    EXPECT_EQ(GetIntVal(nullptr, "small"), 0);

    // 4294967297 is one more than 32 bits can hold. It gives 0 and a warning, not the 1 that
    // cutting it short would give.
    EXPECT_EQ(GetIntVal(data, "big"), 0);
    // The whole number 5 does not count as a float, while 5.0 above does.
    EXPECT_EQ(GetFloatVal(data, "small"), 0);
    EXPECT_EQ(GetStringVal(data, "name"), "");
    EXPECT_THAT(Lines(Logged().begin() + before, Logged().end()),
                ElementsAre("param is not type of int", "param is not type of float", "param name : name not exist"));
}

} // namespace
