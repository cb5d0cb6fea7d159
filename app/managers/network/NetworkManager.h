#pragma once

#include "app/core/ChannelPlatform.h"
#include "app/core/ManagerBase.h"
#include "app/managers/network/IClient.h"
#include "app/managers/network/LoginAnswer.h"
#include "app/managers/network/NoticeData.h"
#include "foundation/collections/UpdateMap.h"

namespace TqGame::AOT::Net
{

/// Base of the scripts' network controllers, which live while the manager is started.
class ControllerBase
{
public:
    virtual ~ControllerBase() = default;

    void Enter() { OnEnter(); }
    void Exit() { OnExit(); }

protected:
    virtual void OnEnter() {}
    virtual void OnExit() {}
};

/// A controller class as a value.
struct ControllerType
{
    template <std::derived_from<ControllerBase> T>
    [[nodiscard]] static ControllerType Of()
    {
        return {Engine::TypeOf<T>(), []() -> std::shared_ptr<ControllerBase> { return std::make_shared<T>(); }};
    }

    Engine::Type Id;
    std::shared_ptr<ControllerBase> (*Create)();
};

/// The scripts' way to the game server: it logs in, fetches notices, and owns the client that carries requests.
/// Whatever goes to the client needs Initialize first.
class NetworkManager final : public ManagerBase, public IUpdatableManager, public TqGame::Net::IRequester
{
public:
    using Notices = std::optional<std::vector<NoticeData>>;

    static inline std::string CurLoginUrl;

    /// Makes a new client, and closes the one before it. The mask, the debug mode and the listeners belong to a
    /// client, so set them again. May be called from any of the client's callbacks.
    void Initialize(std::vector<ControllerType> controllerTypes);

    void SetMaskableHandle(std::shared_ptr<IMaskable> handle);
    void OpenNetMaskWindow() const;
    void HideNetMaskWindow() const;
    void ConfigDebugMode(bool enable) { Client()->ConfigDebugMode(enable); }

    /// `onReconnect` gets the attempt's number, and agrees with TryReconnectServer. After `onError` the client is done.
    void SetErrorCallback(Engine::Action<std::int32_t> onReconnect, Engine::Action<ErrorCode> onError);
    void TryReconnectServer() const;

    template <std::derived_from<ControllerBase> T>
    [[nodiscard]] std::shared_ptr<T> GetController() const
    {
        return std::dynamic_pointer_cast<T>(m_Controllers.TryGetValue(Engine::TypeOf<T>()).value_or(nullptr));
    }

    /// There is no time-out. The task is cancelled when the client gives up, is replaced or is disposed.
    template <TqGame::Net::GameMessage TResp, TqGame::Net::GameMessage T>
    Engine::Task<std::shared_ptr<TResp>> RequestAsync(T message)
    {
        const std::shared_ptr<const Message> request = std::make_shared<T>(std::move(message));
        co_return std::dynamic_pointer_cast<TResp>(co_await Exchange(request, TResp::default_instance()));
    }

    /// The callback gets nothing when the answer is not a list, and is not called when the request fails. An empty
    /// `url` is the login URL with "notice" for "login".
    void RequestNotice(Engine::Action<const Notices&> callback, std::string url = {});

    /// True when the login was accepted and the client has begun to connect. An empty token is the device id.
    Engine::Task<bool> Login(E_ChannelPlatform platform, std::string token, std::int32_t server);
    Engine::Task<bool> NoSDKLogin(std::string account, std::int32_t server);

    [[nodiscard]] std::int64_t TimeStamp() const { return Client()->TimeStamp(); }
    [[nodiscard]] std::int64_t Pid() const { return Client()->Pid(); }
    [[nodiscard]] const std::string& MacAddress() const { return m_MacAddress; }
    [[nodiscard]] const std::string& Token() const { return m_Token; }

    void AddRequestQueue(std::shared_ptr<const Message> message) override;
    void AddRequestQueue(std::shared_ptr<const Message> message, const Message& responseType,
                         TqGame::Net::ResponseCallback callback) override;
    TqGame::Net::Events& ListenersFor(const Message& responseType) override;

private:
    void OnCreate() override;
    void OnEnter() override;
    void OnExit() override;
    void Update() override;

    /// A copy, so that the client outlasts a call in which it is replaced.
    [[nodiscard]] std::shared_ptr<IClient> Client() const;

    Engine::Task<std::shared_ptr<Message>> Exchange(std::shared_ptr<const Message> request,
                                                    const Message& responseType);
    Engine::Task<> FetchNotices(Engine::Action<const Notices&> callback, std::string url);
    bool ReadLoginAnswer(const std::string& url, const std::string& body);
    bool AuthorSuccess(LoginAnswer answer);
    void OnReconnect(std::int32_t times) const;
    void OnError(ErrorCode error);

    std::string m_MacAddress;
    std::string m_Token;
    std::shared_ptr<IClient> m_Client;
    std::shared_ptr<IMaskable> m_NetMaskHandle;
    std::vector<ControllerType> m_ControllerTypes;
    Collections::UpdateMap<Engine::Type, std::shared_ptr<ControllerBase>> m_Controllers;
    Engine::Action<ErrorCode> m_OnError;
    Engine::Action<std::int32_t> m_OnReconnect;
    Engine::TaskOwner m_Exchanges; ///< The waits for this client's responses.
};

} // namespace TqGame::AOT::Net
