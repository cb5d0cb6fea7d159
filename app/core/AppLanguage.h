#pragma once

#include "app/core/AppStep.h"

#include <map>
#include <string>

namespace TqGame::AOT
{

struct IniData;

/// The texts that are needed before the language files are there: those of the boot and of the login screen.
namespace AppLanguage
{

extern std::string AppStep_PrepareInitialize;
extern std::string AppStep_LoadingLocalConfig;
extern std::string AppStep_LoadingRemoteConfig;
extern std::string AppStep_LoadingAssetPackage;
extern std::string AppStep_LoadingGameScene;
extern std::string AppStep_CheckResVersion;
extern std::string AppStep_LoadingAssets;
extern std::string AppStep_LoadingGameScript;
extern std::string AppStep_StaringGame;
extern std::string AppStep_Completed;
extern std::string AppStep_Error;
extern std::string AppStep_NeedDownloadFiles;
extern std::string AppStep_DownloadFilesTips;

extern std::string Label_Login;
extern std::string Label_Account;
extern std::string Label_Server;
extern std::string Label_SDKFail;
extern std::string Label_Confrim;
extern std::string Label_Cancel;
extern std::string Label_UserUrl;
extern std::string Label_PrivacyUrl;
extern std::string Label_Info_1;
extern std::string Label_Info_And;

/// Takes each text from the [Custom] key "<name in lower case>_<language tag>", where there is one, and hands the
/// boot texts to the configuration. Does nothing without data.
void ReadAllCustomData(const IniData* s_Data);

/// The built-in text of every step.
[[nodiscard]] std::map<AppStep, std::string> DefaultLoadingTips();

/// Back to the built-in texts.
void Reset();

/// The tag of the language in force: the stored choice when there is one, else the configuration's language.
[[nodiscard]] std::string Tag();

/// Stores `tag` as the choice, which holds in this run and the next ones, and takes the texts of that language from the
/// configuration that was read last. A text that it has no entry for is the built-in one, not that of the language
/// before.
void SetTag(const std::string& tag);

} // namespace AppLanguage
} // namespace TqGame::AOT
