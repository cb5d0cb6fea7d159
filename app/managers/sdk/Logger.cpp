#include "app/managers/sdk/Logger.h"

#include "app/core/App.h"
#include "app/core/Cookie.h"
#include "app/core/JsonExtensions.h"
#include "app/managers/sdk/SDKSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/http/Http.h"
#include "engine/platform/Platform.h"

#include <nlohmann/json.hpp>

#include <random>

namespace TqGame::AOT::SDK
{
namespace
{

using namespace Engine;

constexpr const char* s_GuidKey = "log_guid";
constexpr const char* s_LogCacheKey = "log_cache_index_";
constexpr const char* DEVICE_ACTIVED_TAG_KEY = "DEVICE_ACTIVED_TAG_KEY";

constexpr std::size_t k_ShortestDeviceId = 6;
constexpr int k_LocationAttempts = 3;
constexpr std::int32_t k_ActivationRecord = 1;
constexpr std::int32_t k_LoadingRecord = 2;

std::string PageKey(std::int32_t index)
{
    return s_LogCacheKey + std::to_string(index);
}

std::string RandomId()
{
    std::random_device source;
    const std::array<std::uint32_t, 4> bits = {source(), source(), source(), source()};
    return ToHex(std::as_bytes(std::span(bits)));
}

std::string FindDeviceId()
{
    std::string id = Cookie::GetPublic(s_GuidKey, "");
    if (!id.empty())
        return id;
    id = Platform::DeviceUniqueIdentifier();
    if (id.size() < k_ShortestDeviceId)
        id = RandomId();
    Cookie::SetPublic(s_GuidKey, id);
    return id;
}

std::string FindLocalAddress()
{
    try
    {
        return Platform::LocalAddress();
    }
    catch (const IOException& failure)
    {
        Log::Error(failure.what());
        return {};
    }
}

/// The log server reads the parts as they stand: none is URL-encoded.
std::string SignedBody(const Record& record, const std::string& signKey, std::int32_t type)
{
    const std::string content = ToBase64(AsBytes(ToJson(record)));
    return Format("content={0}&sign={1}&type={2}", content,
                  Digest::Of(DigestKind::Md5, AsBytes(content + signKey)).ToHex(), type);
}

} // namespace

Logger::Logger() : m_Guid(FindDeviceId()), m_IP(FindLocalAddress())
{
    for (std::int32_t index = 0; index < s_MaxIndex; ++index)
    {
        if (Cookie::ContainsPublicKey(PageKey(index)))
            m_Index = index + 1;
    }
    if (const std::string host = SDKSettings::Current().GeolocationHost; !host.empty())
        LookUpLocation(host).Forget();
}

void Logger::SetUrl(std::string url, std::string signKey)
{
    m_Url = std::move(url);
    m_Token = std::move(signKey);
}

bool Logger::Log(const std::string& eventName, Record* record, std::int32_t type)
{
    if (m_Url.empty() || m_Token.empty() || !MakeRoom())
        return false;

    Record empty = Record::object();
    Record& fields = record ? *record : empty;
    if (!eventName.empty())
    {
        fields["logEventType"] = eventName;
        fields["os"] = Platform::OperatingSystem();
    }
    fields["device_id"] = m_Guid;
    fields["device_os"] = Platform::DeviceModel();
    return Log(fields, type);
}

bool Logger::Log(const Record& record, std::int32_t type)
{
    if (!MakeRoom())
        return false;
    m_Queue.push_back(SignedBody(record, m_Token, type));
    return true;
}

void Logger::OnLoading(const std::string& stepId)
{
    Record record = {
        {"account_id", m_Guid},
        {"game_id", std::to_string(GameID)},
        {"api", "custom"},
        {"region_id", Region()},
        {"role_id", Cookie::GetCacheUserGuid()},
        {"device_id", m_Guid},
        {"device_os", Platform::OperatingSystem()},
        {"table_name", "Loading"},
        {"step_id", stepId},
    };
    Log("", &record, k_LoadingRecord);
}

void Logger::OnActive(const std::string& platform, const std::string& channel)
{
    const std::string marker = m_Guid + '_' + DEVICE_ACTIVED_TAG_KEY;
    if (Cookie::GetPublic(marker, 0) > 0)
        return;

    Record record = {
        {"game_id", std::to_string(GameID)},
        {"table_name", "activate"},
        {"mac", App::MacAddress()},
        {"oaid", Platform::DeviceUniqueIdentifier()},
        {"idfa", Platform::DeviceUniqueIdentifier()},
        {"androidid", Platform::OperatingSystem()},
        {"ip", m_IP},
    };
    if (Log("", &record, k_ActivationRecord))
        Cookie::SetPublic(marker, 1);
    Log::Info("游戏激活 OnActive 打点：" + platform + "|" + channel);
}

void Logger::Update()
{
    if (m_InFlight || m_Url.empty())
        return;
    if (m_Queue.empty())
        ReadPageBack();
    if (!m_Queue.empty())
        Upload().Forget();
}

void Logger::Dispose()
{
    CancelTasks();
    if (m_InFlight)
        m_Queue.push_front(*std::exchange(m_InFlight, std::nullopt));
    if (m_HoldsPage && !m_Queue.empty())
        Spill();
}

Task<> Logger::LookUpLocation(std::string host)
{
    const Http::Request request{.Url = host + "/json", .Headers = {{"Content-Type", "application/json"}}};
    for (int attempt = 0; attempt < k_LocationAttempts && m_Country.empty(); ++attempt)
    {
        const Http::Response response = co_await Http::Send(request);
        if (!response.Succeeded())
        {
            Log::Warning("Geolocation failed: " + response.Error);
            continue;
        }
        Log::Guard([&] {
            if (const Json answer = Json::parse(response.Body); answer.is_object())
            {
                m_Country = JsonExtensions::GetStringVal(answer, "country");
                m_City = JsonExtensions::GetStringVal(answer, "city");
            }
        });
    }
}

Task<> Logger::Upload()
{
    m_InFlight = std::move(m_Queue.front());
    m_Queue.pop_front();
    try
    {
        const Http::Request request{
            .Url = m_Url, .Body = m_InFlight, .Headers = {{"Content-Type", "multipart/form-data"}}};
        const Http::Response response = co_await Http::Send(request);
        if (!response.Succeeded())
            m_Queue.push_back(*m_InFlight);
        Log::Info("打点成功: {0} | {1}", response.Outcome, response.Error);
    }
    catch (const std::exception& failure)
    {
        Log::Error(std::string("打点发送 Exception:") + failure.what() + " : " + m_Url);
    }
    m_InFlight.reset();
}

bool Logger::MakeRoom()
{
    if (m_Queue.size() >= s_MaxCount)
        Spill();
    return m_Queue.size() < s_MaxCount;
}

void Logger::Spill()
{
    if (m_Index >= s_MaxIndex)
        return;
    Cookie::SetPublic(PageKey(m_Index++), ToJson(m_Queue));
    m_Queue.clear();
    m_HoldsPage = false;
}

void Logger::ReadPageBack()
{
    m_HoldsPage = m_Index > 0;
    if (!m_HoldsPage)
        return;

    const std::string key = PageKey(--m_Index);
    const std::string page = Cookie::GetPublic(key, "");
    Cookie::DeletePublicKey(key);
    if (page.empty())
        return;

    const Json bodies = Json::parse(page, nullptr, false);
    if (bodies.is_array() && std::ranges::all_of(bodies, &Json::is_string))
        bodies.get_to(m_Queue);
    else
        Log::Error("The event log's page {0} is unreadable, and has been deleted.", key);
}

} // namespace TqGame::AOT::SDK
