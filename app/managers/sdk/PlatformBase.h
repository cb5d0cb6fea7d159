#pragma once

#include "engine/core/Delegate.h"
#include "engine/tasks/Task.h"

#include <nlohmann/json_fwd.hpp>

namespace TqGame::AOT::SDK
{

/// A JSON object whose keys keep the order they were written in, which the services rely on.
using Record = nlohmann::ordered_json;

/// Its JSON text. Bytes that are not UTF-8 become replacement characters.
[[nodiscard]] std::string ToJson(const Record& record);

enum class Status : std::int32_t
{
    Waiting,
    Success,
    Fail,
    Unimplemented, ///< The platform cannot do it.
    ConnectFail
};

struct LoginResultData
{
    SDK::Status Status = SDK::Status::Waiting;
    std::int32_t Platform = 0; ///< 0 guest, 1 Google, 2 Facebook, or what the SDK says.
    std::string Token;
    std::string Extra;
    std::string Message;
};

struct PayResultData
{
    SDK::Status Status = SDK::Status::Waiting;
    std::string Message;
};

/// The values of one payment, in the order the SDK takes them.
struct Payment
{
    std::string UserId;
    std::string Item;
    double Price = 0;
    std::int32_t Amount = 0;
    std::string Order;
    std::string NotifyUrl;
    std::string ServerFlag;
    std::string Description;
    std::string RoleId;
    std::string RoleName;
    std::string RoleGrade;
};

/// The values of a role report, in the order the SDK takes them.
struct Role
{
    std::string RoleId;
    std::string RoleName;
    std::string Level;
    std::string ServerId;
    std::string ServerName;
    std::string UserId;
    std::string CreateTime;
};

/// Gets whether the video was watched, and the reward or the failure's message.
using RewardedVideoCallback = Engine::Action<bool, const std::string&>;

/// One platform's SDK. It holds one pending login, logout, payment and rewarded video: a second of a kind shares the
/// first one's answer. Nothing here times out.
class PlatformBase : public Engine::TaskOwner
{
public:
    virtual ~PlatformBase() = default;

    Engine::Task<LoginResultData> Login(std::int32_t index);
    void LoginSuccess(std::int32_t platform, std::string token, std::string extra);
    void LoginFail(std::string message);

    Engine::Task<Status> Logout(std::int32_t index);
    void LogoutSuccess() { m_LogoutStatus = Status::Success; }
    void LogoutFail() { m_LogoutStatus = Status::Fail; }

    Engine::Task<PayResultData> Pay(Payment payment);
    void PaySuccess() { m_PayResult.Status = Status::Success; }
    void PayFail(std::string message) { m_PayResult = {Status::Fail, std::move(message)}; }

    /// A video that the platform refuses counts as watched.
    void ShowRewardedVideoAd(RewardedVideoCallback callback);
    void RewardedVideoSuccess(const std::string& reward) { AnswerRewardedVideo(true, reward); }
    void RewardedVideoFail(const std::string& message) { AnswerRewardedVideo(false, message); }

    [[nodiscard]] virtual std::optional<std::vector<std::string>> GetLoginChannels() = 0;
    virtual void Report(std::int32_t eventId, const std::string& eventName, const Record* content) = 0;
    virtual bool ShowUserCenter() = 0;
    virtual void ShowWebView(const std::string& url) = 0;
    virtual bool Quit() = 0;
    virtual void EnterGame(const Role& role) = 0;
    virtual void CreateRole(const Role& role, const std::string& roleLevelTime) = 0;
    virtual void Upgrade(const Role& role, const std::string& roleLevelTime) = 0;
    virtual bool ShowInterstitialAd() = 0;
    virtual void ShowBannerAd() = 0;
    virtual void CloseBannerAd() = 0;
    virtual void LoadRemoteConfig() = 0;
    virtual void LoadRemoteAssets() = 0;
    virtual void HotfixCode() = 0;

private:
    /// These answer Waiting when the request is under way.
    virtual Status OnLogin(std::int32_t index) = 0;
    virtual Status OnPay(const Payment& payment) = 0;
    virtual Status OnLogout(std::int32_t index) = 0;
    virtual Status ShowRewardedVideoAdInternal() = 0;

    void AnswerRewardedVideo(bool success, const std::string& text);

    Status m_LogoutStatus = Status::Waiting;
    LoginResultData m_LoginResult;
    PayResultData m_PayResult;
    RewardedVideoCallback m_RewardedVideoCallback;
};

} // namespace TqGame::AOT::SDK
