/*
 * Turns login, logout and payment requests into tasks that can be awaited, and carries the Android
 * ones to Java. Login, Logout and Pay give Ask a status field. Ask starts the request through the
 * derived class and waits until an answer method such as LoginSuccess changes that field, and the
 * result is then copied out of the member. PlatformAndroid calls methods of the activity by name,
 * and a Java exception there becomes a default value. The SDK's own class is reached separately,
 * through SdkCallHandler.
 */
#include "app/managers/sdk/Platforms.h"

#include "app/managers/sdk/AndroidSDKHelper.h"
#include "engine/core/Text.h"
#include "engine/tasks/Wait.h"

#include <nlohmann/json.hpp>

namespace TqGame::AOT::SDK
{
namespace
{

using namespace Engine;

/// Starts a request and waits until its status has left Waiting. An answer given during the start stands.
template <typename Start>
Task<> Ask(Status& status, Start start)
{
    // The reset has to come before start(), which may already deliver the answer. If LoginSuccess
    // runs inside it, the status is Success by the time start() returns Waiting, and the test
    // below keeps Success. If start() returns Unimplemented and nothing has answered, that becomes
    // the status and the wait has nothing left to wait for.
    status = Status::Waiting;
    const Status started = start();
    if (status == Status::Waiting)
        status = started;
    // The condition refers to the caller's field, so the platform object must outlive the wait.
    return WaitUntil([&status] { return status != Status::Waiting; });
}

Status WaitingIf(bool started)
{
    return started ? Status::Waiting : Status::Unimplemented;
}

} // namespace

std::string ToJson(const Record& record)
{
    // -1 writes everything on one line, false leaves non-ASCII characters as UTF-8, and the
    // replace handler keeps dump from throwing on invalid bytes.
    return record.dump(-1, ' ', false, Record::error_handler_t::replace);
}

void AndroidSDKHelper::InitSdk()
{
    try
    {
        // The class lookup in SdkCallHandler also happens inside this try, so a JavaException from
        // it is logged like one from the call itself.
        const Java::Object activity = Java::CurrentActivity();
        Detail::SdkCallHandler().Call("initContext", activity, Java::PlayerView(activity));
    }
    catch (const Java::JavaException& failure)
    {
        Detail::LogFailure("init", failure);
    }
    Log::Info("call sdk methodName:initContext");
}

const Java::Object& AndroidSDKHelper::Detail::SdkCallHandler()
{
    // Never destroyed: by then the virtual machine may be ending too.
    static const auto* const s_Class = new Java::Object(Java::Object::FindClass("com.tqrz.androidsdk.UAMain"));
    return *s_Class;
}

void AndroidSDKHelper::Detail::LogFailure(const std::string& methodName, const std::exception& failure)
{
    Log::Error("call sdk get exception methodName:" + methodName + " message: " + failure.what());
}

Task<LoginResultData> PlatformBase::Login(std::int32_t index)
{
    co_await Ask(m_LoginResult.Status, [&] { return OnLogin(index); });
    co_return m_LoginResult;
}

void PlatformBase::LoginSuccess(std::int32_t platform, std::string token, std::string extra)
{
    // Replaces the whole result, so a message left by an earlier failure is cleared.
    m_LoginResult = {Status::Success, platform, std::move(token), std::move(extra)};
}

void PlatformBase::LoginFail(std::string message)
{
    m_LoginResult.Status = Status::Fail;
    m_LoginResult.Message = std::move(message);
}

Task<Status> PlatformBase::Logout(std::int32_t index)
{
    co_await Ask(m_LogoutStatus, [&] { return OnLogout(index); });
    co_return m_LogoutStatus;
}

Task<PayResultData> PlatformBase::Pay(Payment payment)
{
    co_await Ask(m_PayResult.Status, [&] { return OnPay(payment); });
    co_return m_PayResult;
}

void PlatformBase::ShowRewardedVideoAd(RewardedVideoCallback callback)
{
    // Stored before the platform is asked, so that an answer given during the call finds it.
    m_RewardedVideoCallback = std::move(callback);
    // Only Unimplemented is answered here, with true and an empty reward. After any other status
    // the callback waits for RewardedVideoSuccess or RewardedVideoFail.
    if (ShowRewardedVideoAdInternal() == Status::Unimplemented)
        RewardedVideoSuccess("");
}

void PlatformBase::AnswerRewardedVideo(bool success, const std::string& text)
{
    // Taken out first, so that the callback may ask for the next video.
    if (const RewardedVideoCallback callback = std::exchange(m_RewardedVideoCallback, nullptr))
        callback(success, text);
}

template <typename Result, typename... Args>
Result PlatformAndroid::Call(const std::string& method, const Args&... args) const
{
    try
    {
        return m_AndroidActivity.Call<Result>(method, args...);
    }
    catch (const Java::JavaException& failure)
    {
        Log::Warning(failure.what());
        // A value-initialised result: false for bool, an empty string for std::string, and nothing
        // for void. Callers read false as refused.
        return Result();
    }
}

template <typename... More>
void PlatformAndroid::CallWithRole(const std::string& method, const Role& role, const More&... more) const
{
    // The activity takes these by position: the seven role values first, then the extras, such as
    // roleLevelTime.
    Call(method, role.RoleId, role.RoleName, role.Level, role.ServerId, role.ServerName, role.UserId, role.CreateTime,
         more...);
}

std::optional<std::vector<std::string>> PlatformAndroid::GetLoginChannels()
{
    const auto list = Call<std::string>("getLoginChannels");
    // An empty answer, which a failed call also gives, means that there is no list. That differs
    // from a list without entries, which a text of commas alone gives.
    if (list.empty())
        return std::nullopt;

    std::vector<std::string> channels;
    for (const std::string_view channel : Split(Trim(list), ','))
    {
        // Empty parts are skipped, so "google,,visitor" gives two channels.
        if (!channel.empty())
            channels.emplace_back(channel);
    }
    return channels;
}

void PlatformAndroid::Report(std::int32_t eventId, const std::string& eventName, const Record* content)
{
    Call("log", eventId, eventName, content ? ToJson(*content) : "");
}

bool PlatformAndroid::ShowUserCenter()
{
    return Call<bool>("showUserCenter");
}

void PlatformAndroid::ShowWebView(const std::string& url)
{
    Call("showWebView", url);
}

bool PlatformAndroid::Quit()
{
    return Call<bool>("quit");
}

void PlatformAndroid::EnterGame(const Role& role)
{
    CallWithRole("enterGame", role);
}

void PlatformAndroid::CreateRole(const Role& role, const std::string& roleLevelTime)
{
    CallWithRole("createRole", role, roleLevelTime);
}

void PlatformAndroid::Upgrade(const Role& role, const std::string& roleLevelTime)
{
    CallWithRole("upgrade", role, roleLevelTime);
}

bool PlatformAndroid::ShowInterstitialAd()
{
    return Call<bool>("showInterstitialAd");
}

void PlatformAndroid::ShowBannerAd()
{
    Call("showBannerAd");
}

void PlatformAndroid::CloseBannerAd()
{
    Call("closeBannerAd");
}

Status PlatformAndroid::OnLogin(std::int32_t)
{
    return WaitingIf(Call<bool>("login"));
}

Status PlatformAndroid::OnPay(const Payment& payment)
{
    return WaitingIf(Call<bool>("pay", payment.UserId, payment.Item, payment.Price, payment.Amount, payment.Order,
                                payment.NotifyUrl, payment.ServerFlag, payment.Description, payment.RoleId,
                                payment.RoleName, payment.RoleGrade));
}

Status PlatformAndroid::OnLogout(std::int32_t)
{
    return WaitingIf(Call<bool>("logout"));
}

Status PlatformAndroid::ShowRewardedVideoAdInternal()
{
    // Success means here that the video was accepted, not that it was watched. ShowRewardedVideoAd
    // looks only for Unimplemented.
    return Call<bool>("showRewardedVideoAd") ? Status::Success : Status::Unimplemented;
}

} // namespace TqGame::AOT::SDK
