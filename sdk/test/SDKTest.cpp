/*
 * Draws a grid of buttons from a constant table and runs an entry's action when its button is
 * pressed; the actions call the platform manager, the ad objects or the analytics object, and some
 * log what comes back. Apart from the panel, it turns the install referrer's JSON into a
 * form-encoded request and sends it. The referrer button and the request go through the same two
 * helpers, one parsing the details and one turning a value into text, so missing or malformed
 * details end as empty text in both.
 */
#include "sdk/test/SDKTest.h"

#include "engine/assets/Field.h"
#include "engine/core/Log.h"
#include "engine/gui/Gui.h"
#include "engine/http/Http.h"
#include "engine/scene/Template.h"
#include "sdk/ads/Ads.h"
#include "sdk/cloud/CloudServices.h"
#include "sdk/platform/PlatformManager.h"

#include <nlohmann/json.hpp>

using namespace Engine;
using Platform::PlatformManager;

namespace
{

const ComponentRegistration<SDKTest> k_SDKTest;

// The table's actions are plain function pointers and can capture nothing, so they reach the
// manager through here, looked up again at each call.
PlatformManager& Sdk()
{
    return *PlatformManager::Instance();
}

/// The referrer details the SDK hands over, or an empty object when they are no JSON object.
nlohmann::json ReferrerDetails()
{
    // The last argument turns exceptions off: malformed text gives a discarded value, for which
    // `is_object` is false, so it ends as an empty object just as an array or a bare number does.
    nlohmann::json details = nlohmann::json::parse(Sdk().GetGoogleReferrerDetails(), nullptr, false);
    return details.is_object() ? details : nlohmann::json::object();
}

// Gives an empty string for a missing key. Otherwise the number 12 becomes "12", true becomes
// "True" and a null becomes "null".
std::string TextOf(const nlohmann::json& details, const char* key)
{
    const auto found = details.find(key);
    if (found == details.end())
        return {};
    // Booleans have a branch of their own because `dump` would write them in lower case.
    if (found->is_boolean())
        return found->get<bool>() ? "True" : "False";
    // `dump` would leave the quotes around a string, so strings are taken out directly.
    return found->is_string() ? found->get<std::string>() : found->dump();
}

void SetCustomerUserId()
{
    const std::string uid = Sdk().GetAppsFlayerUID();
    Log::Info("输出appsFlayerUid" + uid);
    Sdk().setCustomerUserId(uid);
    Log::Info("输出CUID" + Sdk().getCustomerUserId());
}

void LogCartEvent()
{
    // An inner list whose items are pairs starting with a string becomes an object, so this is an
    // array of two objects, each with an id and a quantity.
    const nlohmann::json content =
        nlohmann::json::array({{{"id", "1234"}, {"quantity", 2}}, {{"id", "5678"}, {"quantity", 1}}});
    Sdk().FacebookLogAppEvent(
        "fb_mobile_add_to_cart", "54.23",
        PlatformManager::Dictionary(
            {{"fb_currency", "USD"}, {"fb_content_type", "product"}, {"fb_content", content.dump()}}));
}

// Columns are 320 points apart and rows 150, which leaves gaps of 20 and 30 around buttons of 300
// by 120. The order here is the drawing order and need not follow the grid; the next free cell is
// {740, 650}.
const SDKTest::Entry k_Buttons[] = {
    {{100, 50}, "GoogleLogin", [] { Sdk().GoogleLogin(); }},
    {{420, 50}, "Google SignOut", [] { Sdk().GoogleLoginOut(); }},
    {{740, 50}, "谷歌支付测试", [] { Sdk().GooglePlay("test1", "123456", "123456", "inapp"); }},
    {{1060, 50}, "谷歌补单接口测试", [] { Sdk().GoogleplayAddOrder(); }},
    {{100, 200}, "Facebook普通登录", [] { Sdk().FacebookLogin(); }},
    {{420, 200}, "Facebook SignOut", [] { Sdk().FacebookLoginOut(); }},
    {{740, 200}, "AF 设置CUID", SetCustomerUserId},
    {{1060, 200},
     "AF 数据上报",
     [] { Sdk().trackRichEvent("af_track_data2", PlatformManager::Dictionary({{"TEST1", "520"}, {"TEST2", "797"}})); }},
    {{420, 650}, "facebook数据上报", LogCartEvent},
    {{100, 350}, "显示banner广告", [] { AdBanner::Instance()->LoadBanner(); }},
    {{420, 350}, " 关闭banner广告", [] { AdBanner::Instance()->CloseBanner(); }},
    {{740, 350}, "加载插页广告", [] { AdInterstitial::Instance()->LoadInterstitial(); }},
    {{1060, 350}, "显示插页广告", [] { AdInterstitial::Instance()->ShowInterstitialAd(); }},
    {{100, 500}, "加载激励视频", [] { AdRewardedVideo::Instance()->LoadRewarded(); }},
    {{420, 500}, "显示激励视频", [] { AdRewardedVideo::Instance()->ShowRewarded(); }},
    {{740, 500},
     "Cloud自定义分析",
     [] { CloudAnalyticsEvent::Instance()->AddAnalyticsEvent("custom_progress_event", "percent", 0.4); }},
    {{1060, 500}, "获取设备UUID", [] { std::ignore = Sdk().GetUUID(); }},
    {{100, 650},
     "获取谷歌归因数据",
     [] { Log::Info("输出安装来源网址" + TextOf(ReferrerDetails(), "install_referrer")); }},
};

} // namespace

std::span<const SDKTest::Entry> SDKTest::Buttons()
{
    return k_Buttons;
}

void SDKTest::Read(const Field& field)
{
    field.Read("advertisingHost", AdvertisingHost);
}

void SDKTest::OnGui()
{
    Gui::SetFontSize(k_ButtonFontSize);
    for (const Entry& entry : k_Buttons)
    {
        // The call both draws the button and reports the press, so an action runs in the middle of
        // the pass, before the later buttons are drawn.
        if (Gui::Button(Rect{entry.Position, k_ButtonSize}, entry.Label))
            Log::Guard(entry.Action);
    }
    Gui::SetFontSize(0);
}

Http::Request SDKTest::ReferrerRequest() const
{
    const nlohmann::json details = ReferrerDetails();
    // A detail that is absent is still sent, as a field with an empty value.
    const Http::Fields form = {
        {"install_referrer", TextOf(details, "install_referrer")},
        {"referrer_click_timestamp_seconds", TextOf(details, "referrer_click_timestamp_seconds")},
        {"referrer_click_timestamp_server_seconds", TextOf(details, "referrer_click_timestamp_server_seconds")},
        {"install_begin_timestamp_seconds", TextOf(details, "install_begin_timestamp_seconds")},
        {"install_begin_timestamp_server_seconds", TextOf(details, "install_begin_timestamp_server_seconds")},
        {"install_version", TextOf(details, "install_version")},
        {"google_play_instant", TextOf(details, "google_play_instant")},
    };
    // The scheme and the path are added here, so `AdvertisingHost` must be a bare host name.
    Http::Request request{.Url = "https://" + AdvertisingHost + "/publice/site/ad", .Body = Http::EncodeForm(form)};
    request.Headers.emplace_back("Content-Type", "application/x-www-form-urlencoded;charset=UTF-8");
    return request;
}

Task<> SDKTest::PostReferrer()
{
    // The request is a temporary of this expression and so lives until the awaited send is over.
    // It reads `AdvertisingHost` when the body runs, so the component must still exist then.
    co_await Http::Send(ReferrerRequest());
}
