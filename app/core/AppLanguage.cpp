/*
 * Holds the texts of the boot and login screens as mutable globals that start with their built-in
 * wording, and swaps in those of another language. A table ties each global to its name and to a
 * copy of that wording. ReadAllCustomData writes configured texts through the table and passes the
 * boot texts on to AppConfig, while Reset copies the built-in wording back. SetTag stores a new
 * choice before it resets the texts and the configuration, because Tag reads the choice back from
 * the preferences.
 */
#include "app/core/AppLanguage.h"

#include "app/core/AppConfig.h"
#include "app/core/IniData.h"
#include "engine/preferences/Preferences.h"

namespace TqGame::AOT::AppLanguage
{

std::string AppStep_PrepareInitialize = "初始化中...";
std::string AppStep_LoadingLocalConfig = "正在加载本地配置项";
std::string AppStep_LoadingRemoteConfig = "正在加载远端配置项";
std::string AppStep_LoadingAssetPackage = "正在初始化资源管理模块";
std::string AppStep_LoadingGameScene = "正在加载游戏主场景";
std::string AppStep_CheckResVersion = "正在校验资源版本";
std::string AppStep_LoadingAssets = "正在下载资源";
std::string AppStep_LoadingGameScript = "正在加载逻辑模块";
std::string AppStep_StaringGame = "正在进入游戏";
std::string AppStep_Completed = "初始化完成，请耐心等待";
std::string AppStep_Error = "初始化出现了错误，请下载最新安装包！";
std::string AppStep_NeedDownloadFiles = "需要下载资源";
// A custom text replaces the whole string, so a translation has to bring its own {0} and {1}.
std::string AppStep_DownloadFilesTips = "总共需要下载 {0} 个文件，总计 {1} KB \n 是否需要开始下载？";
std::string Label_Login = "登录";
std::string Label_Account = "账号";
std::string Label_Server = "服务器";
std::string Label_SDKFail = "登录SDK失败，是否重试？";
std::string Label_Confrim = "确定";
std::string Label_Cancel = "取消";
std::string Label_UserUrl = "用户协议";
std::string Label_PrivacyUrl = "隐私协议";
std::string Label_Info_1 = "我已详细阅读并同意";
std::string Label_Info_And = "和";

namespace
{

using namespace Engine;

// Value is a reference, so a write through the const table changes the global itself.
struct CustomText
{
    std::string_view Name;
    std::string& Value;
    // Copied while the table is built. Globals of one source file are initialised in order, so the
    // table must stay below the texts or it would copy strings that are not yet built.
    std::string Default = Value;
};

/// The boot texts come first, in the order of AppStep.
const CustomText k_Texts[] = {
    {"AppStep_PrepareInitialize", AppStep_PrepareInitialize},
    {"AppStep_LoadingLocalConfig", AppStep_LoadingLocalConfig},
    {"AppStep_LoadingRemoteConfig", AppStep_LoadingRemoteConfig},
    {"AppStep_LoadingAssetPackage", AppStep_LoadingAssetPackage},
    {"AppStep_LoadingGameScene", AppStep_LoadingGameScene},
    {"AppStep_CheckResVersion", AppStep_CheckResVersion},
    {"AppStep_LoadingAssets", AppStep_LoadingAssets},
    {"AppStep_LoadingGameScript", AppStep_LoadingGameScript},
    {"AppStep_StaringGame", AppStep_StaringGame},
    {"AppStep_Completed", AppStep_Completed},
    {"AppStep_Error", AppStep_Error},
    {"AppStep_NeedDownloadFiles", AppStep_NeedDownloadFiles},
    {"AppStep_DownloadFilesTips", AppStep_DownloadFilesTips},
    {"Label_Login", Label_Login},
    {"Label_Account", Label_Account},
    {"Label_Server", Label_Server},
    {"Label_SDKFail", Label_SDKFail},
    {"Label_Confrim", Label_Confrim},
    {"Label_Cancel", Label_Cancel},
    {"Label_UserUrl", Label_UserUrl},
    {"Label_PrivacyUrl", Label_PrivacyUrl},
    {"Label_Info_1", Label_Info_1},
    {"Label_Info_And", Label_Info_And},
};

// DownloadFilesTips has the value 12, so this is 13. The value of a step doubles as its row in
// k_Texts, and the Label rows lie beyond the count.
constexpr std::int32_t k_StepCount = static_cast<std::int32_t>(AppStep::DownloadFilesTips) + 1;

} // namespace

void ReadAllCustomData(const IniData* s_Data)
{
    if (s_Data == nullptr)
        return;
    if (!s_Data->Sections.contains(AppConfig::k_CustomSectionName))
    {
        Log::Error("当前 InitData 没有 Custom 自定义系列！");
        return;
    }

    const std::string tag = Tag();
    Log::Info("当前的语言Tag ： " + tag);

    for (const CustomText& text : k_Texts)
    {
        // With the tag "en", "Label_Login" is looked up as "label_login_en". The tag keeps its
        // case, and the lookup is case-sensitive.
        const std::string key = ToLower(text.Name) + "_" + tag;
        const std::string* custom = s_Data->Find(AppConfig::k_CustomSectionName, key);
        // An empty entry counts as a missing one. The text then keeps what it holds at that
        // moment, which is the built-in wording only if Reset came first.
        if (custom && !custom->empty())
            text.Value = *custom;
        else
            Log::Warning("字段：" + key + " 不能获取到自定义值，将保持默认");
    }
    Log::Info("已完成多语言赋值：{0}", std::size(k_Texts));

    // Texts without a custom entry are handed over too, so AppConfig gets all 13.
    for (std::int32_t step = 0; step < k_StepCount; ++step)
        AppConfig::SetLoadingStepTips(static_cast<AppStep>(step), k_Texts[step].Value);
}

std::map<AppStep, std::string> DefaultLoadingTips()
{
    std::map<AppStep, std::string> tips;
    // Takes Default rather than Value, so a language that is already applied does not show here.
    for (std::int32_t step = 0; step < k_StepCount; ++step)
        tips.emplace(static_cast<AppStep>(step), k_Texts[step].Default);
    return tips;
}

void Reset()
{
    for (const CustomText& text : k_Texts)
        text.Value = text.Default;
}

std::string Tag()
{
    // An empty stored tag means no choice, so storing one brings back the configuration's
    // language.
    std::string tag = Preferences::GetString(AppConfig::LanguageCookieStr);
    return tag.empty() ? AppConfig::Language() : tag;
}

void SetTag(const std::string& tag)
{
    Preferences::SetString(AppConfig::LanguageCookieStr, tag);
    Preferences::Save();
    // Must come before the configuration is applied again: ReadAllCustomData leaves a text without
    // an entry alone, and the previous language would remain in it.
    Reset();
    AppConfig::ResetAppLanguate();
}

} // namespace TqGame::AOT::AppLanguage
