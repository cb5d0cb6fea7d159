#include "app/managers/network/NetworkManager.h"

#include "app/core/AppConfig.h"
#include "app/managers/sdk/SDKManager.h"
#include "engine/assets/Field.h"
#include "engine/core/Text.h"
#include "engine/http/Http.h"
#include "engine/platform/Platform.h"
#include "engine/tasks/Wait.h"

#include <nlohmann/json.hpp>

namespace TqGame::AOT::Net
{
namespace
{

using namespace Engine;

constexpr float k_HttpTimeout = 10;

std::string FindMacAddress()
{
    for (const Platform::NetworkInterface& device : Platform::NetworkInterfaces())
    {
        const std::string address = ToUpper(ToHex(device.HardwareAddress));
        if (device.IsUp && address.find_first_not_of('0') != std::string::npos)
            return address;
    }
    return {};
}

const SDK::SDKManager& Sdk()
{
    return Deref(ManagerBase::GetManager<SDK::SDKManager>(), "SDK manager");
}

Http::Fields LoginForm(E_ChannelPlatform platform, const std::string& token, std::int32_t server,
                       const std::string& mac)
{
    const std::string platformId = std::to_string(static_cast<std::int32_t>(platform));
    const std::string deviceId = Sdk().Guid();
    return {
        {"platformId", platformId},
        {"token", token},
        {"serverId", std::to_string(server)},
        {"device_id", deviceId},
        {"device_os", Platform::OperatingSystem()},
        {"region_id", Sdk().Country()},
        {"mac", mac},
        {"idfa", deviceId},
        {"oaid", deviceId},
        {"android", Platform::DeviceModel()},
        {"platform", FormatArg(platform).ToText()},
        {"channel", platformId},
    };
}

std::string TextOrEmpty(const Field& record, std::string_view key)
{
    const std::optional<Field> member = record.Find(key);
    if (!member || member->IsNull())
        return {};
    return member->IsText() ? member->As<std::string>() : member->Value().dump();
}

NoticeInfoCollection ParseNoticeInfo(const std::string& json)
{
    FieldContext context(std::make_shared<Document>("noticeInfo", json));
    NoticeInfoCollection collection;
    if (const std::optional<Field> list = Field(context).Find("noticeList"); list && !list->IsNull())
    {
        for (const Field& entry : list->Items())
            collection.noticeList.push_back(
                {entry.ValueOr("language", 0), TextOrEmpty(entry, "noticeTitle"), TextOrEmpty(entry, "noticeContext")});
    }
    return collection;
}

} // namespace

NoticeData NoticeData::Parse(const Field& json)
{
    NoticeData notice;
    json.Read("noticeType", notice.noticeType);
    if (const std::string info = TextOrEmpty(json, "noticeInfo"); !info.empty())
        notice.noticeInfo = ParseNoticeInfo(info);
    notice.noticeConfig = TextOrEmpty(json, "noticeConfig");
    return notice;
}

void NetworkManager::Initialize(std::vector<ControllerType> controllerTypes)
{
    m_ControllerTypes = std::move(controllerTypes);
    std::shared_ptr<IClient> client = AppConfig::UseServer() ? nullptr : AppConfig::LocalSimulatorClient();
    if (!client)
        client = std::make_shared<ServerClient>();
    Log::Info("当前使用网路代理：{0}", *client);
    client->SetCallback({this, &NetworkManager::OnReconnect}, {this, &NetworkManager::OnError});

    if (const std::shared_ptr<IClient> old = std::exchange(m_Client, client); old && old != client)
        old->Close();
    m_Exchanges.CancelTasks();
}

void NetworkManager::SetMaskableHandle(std::shared_ptr<IMaskable> handle)
{
    m_NetMaskHandle = handle;
    Client()->SetMaskHandle(std::move(handle));
}

void NetworkManager::OpenNetMaskWindow() const
{
    if (const std::shared_ptr<IMaskable> mask = m_NetMaskHandle)
        mask->Open();
}

void NetworkManager::HideNetMaskWindow() const
{
    if (const std::shared_ptr<IMaskable> mask = m_NetMaskHandle)
        mask->Close();
}

void NetworkManager::SetErrorCallback(Action<std::int32_t> onReconnect, Action<ErrorCode> onError)
{
    m_OnReconnect = std::move(onReconnect);
    m_OnError = std::move(onError);
}

void NetworkManager::TryReconnectServer() const
{
    if (m_Client)
        Client()->Reconnect();
}

void NetworkManager::RequestNotice(Action<const Notices&> callback, std::string url)
{
    FetchNotices(std::move(callback), url.empty() ? ReplaceAll(AppConfig::LoginURL(), "login", "notice") : url)
        .Forget();
}

Task<bool> NetworkManager::Login(E_ChannelPlatform platform, std::string token, std::int32_t server)
{
    m_Token = token.empty() ? Sdk().Guid() : token;
    const Http::Fields form = LoginForm(platform, m_Token, server, m_MacAddress);
    const std::string url = AppConfig::LoginURL();
    try
    {
        const Task<Http::Response> request = Http::PostForm(url, form, k_HttpTimeout);
        const Http::Response response = co_await request;
        if (response.Succeeded())
            co_return ReadLoginAnswer(url, response.Body);
        Log::Error("连接登录服失败,失败原因:" + response.Error);
    }
    catch (...)
    {
        Log::Error("客户端连接异常 : " + url + " ");
        Log::Exception();
    }
    co_return false;
}

Task<bool> NetworkManager::NoSDKLogin(std::string account, std::int32_t server)
{
    return Login(E_ChannelPlatform::None, std::move(account), server);
}

void NetworkManager::AddRequestQueue(std::shared_ptr<const Message> message)
{
    Client()->AddRequestQueue(std::move(message));
}

void NetworkManager::AddRequestQueue(std::shared_ptr<const Message> message, const Message& responseType,
                                     TqGame::Net::ResponseCallback callback)
{
    Client()->AddRequestQueue(std::move(message), responseType, std::move(callback));
}

TqGame::Net::Events& NetworkManager::ListenersFor(const Message& responseType)
{
    return Client()->ListenersFor(responseType);
}

void NetworkManager::OnCreate()
{
    m_MacAddress = FindMacAddress();
    Log::Info("当前网络 MacAddress： " + m_MacAddress);
}

void NetworkManager::OnEnter()
{
    for (const ControllerType& type : std::vector(m_ControllerTypes))
        m_Controllers.Add(type.Id, type.Create());
    m_Controllers.UpdateValue([](const std::shared_ptr<ControllerBase>& controller) { controller->Enter(); });
}

void NetworkManager::OnExit()
{
    // A controller that fails must not leave the connection open, nor its type taken for the next start.
    m_Controllers.UpdateValue(
        [](const std::shared_ptr<ControllerBase>& controller) { Log::Guard([&] { controller->Exit(); }); });
    m_Controllers.Clear();
    CancelTasks();
    m_Exchanges.CancelTasks();
    if (m_Client)
        Client()->Dispose();
}

void NetworkManager::Update()
{
    if (m_Client)
        Client()->Update();
}

std::shared_ptr<IClient> NetworkManager::Client() const
{
    if (!m_Client)
        ThrowNullReference("network client");
    return m_Client;
}

Task<std::shared_ptr<Message>> NetworkManager::Exchange(std::shared_ptr<const Message> request,
                                                        const Message& responseType)
{
    // The waiter resumes from the frame loop, not in the middle of the client's dispatch.
    const auto response = std::make_shared<std::shared_ptr<Message>>();
    AddRequestQueue(std::move(request), responseType,
                    [response](const std::shared_ptr<Message>& message) { *response = message; });
    const Task<> answered = m_Exchanges.Own(WaitUntil([response] { return *response != nullptr; }));
    co_await answered;
    co_return *response;
}

Task<> NetworkManager::FetchNotices(Action<const Notices&> callback, std::string url)
{
    Log::Info("请求公告：" + url);
    const Task<Http::Response> request = Http::PostForm(url, {}, k_HttpTimeout);
    const Http::Response response = co_await request;
    if (!response.Succeeded())
    {
        Log::Error("拉取公告失败,失败原因:" + response.Error);
        co_return;
    }

    Log::Info("公告拉取完成：{0}", response.Outcome);
    FieldContext context(std::make_shared<Document>("notices", response.Body));
    Notices notices;
    if (const Field answer(context); answer.IsList())
        std::ranges::transform(answer.Items(), std::back_inserter(notices.emplace()), NoticeData::Parse);
    if (callback)
        callback(notices);
}

bool NetworkManager::ReadLoginAnswer(const std::string& url, const std::string& body)
{
    LoginAnswer answer = LoginAnswer::Parse(body);
    switch (answer.state)
    {
    case LoginAnswer::k_Accepted:
        return AuthorSuccess(std::move(answer));
    case LoginAnswer::k_Queued:
        Log::Error("登录排队 : " + url + " ");
        return false;
    case LoginAnswer::k_Refused:
        Log::Error("登录认证失败 : " + url);
        return false;
    default:
        return false;
    }
}

bool NetworkManager::AuthorSuccess(LoginAnswer answer)
{
    Log::Info("登录认证成功");
    const bool started = Client()->Connect(std::move(answer.token), answer.currentServerMillTimes);
    if (!started)
        Log::Error("The login was accepted, but its token is not valid or the client has already been used.");
    return started;
}

void NetworkManager::OnReconnect(std::int32_t times) const
{
    if (m_OnReconnect)
        m_OnReconnect(times);
}

void NetworkManager::OnError(ErrorCode error)
{
    m_Exchanges.CancelTasks();
    if (m_OnError)
        m_OnError(error);
}

} // namespace TqGame::AOT::Net
