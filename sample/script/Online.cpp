#include "app/core/App.h"
#include "app/managers/network/NetworkManager.h"
#include "app/managers/sdk/SDKManager.h"
#include "app/managers/ui/UIManager.h"
#include "engine/assets/Field.h"
#include "engine/canvas/Label.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/Template.h"
#include "sample/script/Beacon.h"
#include "sample/script/Feature.h"
#include "sample/server/Game.pb.h"
#include "sample/ui/Texts.h"

// The game online: it logs in as the device's guest, reads the border's notice, and lights a beacon with a request to
// the game service. The beacon in the corner shows how far that has come, and the loading mask is up while a request
// waits for its answer.

namespace Sample
{
namespace
{

using namespace Engine;
using namespace TqGame::AOT;

constexpr std::int32_t k_Server = 1;
constexpr std::int32_t k_Post = 3;

/// A corner of the interface, which it hides with the rest of it.
constexpr std::string_view k_Panel = R"({
    "name": "Beacon",
    "components": [
        { "type": "RectTransform", "margins": [0, 0, 0, 0] },
        { "type": "Canvas", "overrideSorting": true, "sortingOrder": 4000 }
    ],
    "children": [{
        "name": "Card",
        "components": [
            { "type": "RectTransform", "anchor": [1, 1], "pivot": [1, 1], "position": [-16, -12], "size": [380, 84] },
            { "type": "Image", "color": "#243044", "cornerRadius": 14 }
        ],
        "children": [
            {
                "name": "Tower",
                "components": [
                    { "type": "RectTransform", "anchor": [0, 0], "pivot": [0.5, 0], "position": [42, 8], "size": [24, 26] },
                    { "type": "Image", "color": "#5a6274", "cornerRadius": 3 }
                ],
                "children": [
                    {
                        "name": "Flame",
                        "components": [
                            { "type": "RectTransform", "anchor": [0.5, 1], "pivot": [0.5, 0], "position": [0, 4], "size": [14, 8] },
                            { "type": "Image", "color": "#8c2e14", "cornerRadius": 9 }
                        ]
                    },
                    {
                        "name": "Brazier",
                        "components": [
                            { "type": "RectTransform", "anchor": [0.5, 1], "pivot": [0.5, 0.5], "position": [0, 2], "size": [34, 7] },
                            { "type": "Image", "color": "#3c4354", "cornerRadius": 3 }
                        ]
                    }
                ]
            },
            {
                "name": "Status",
                "components": [
                    { "type": "RectTransform", "anchor": [0, 1], "pivot": [0, 1], "position": [82, -8], "size": [288, 36] },
                    { "type": "Label", "fontSize": 22, "color": "#f2ead8", "alignment": "MiddleLeft" }
                ]
            },
            {
                "name": "Notice",
                "components": [
                    { "type": "RectTransform", "anchor": [0, 1], "pivot": [0, 1], "position": [82, -44], "size": [288, 32] },
                    { "type": "Label", "fontSize": 16, "color": "#a9b2c3", "alignment": "MiddleLeft" }
                ]
            }
        ]
    }]
})";

/// While the game is entered.
struct Session
{
    Handle<SceneObject> Panel;
    Handle<Label> Status;
    Handle<Label> Notice;
    std::shared_ptr<Beacon> Lamp;
    std::string State = "offline"; ///< For the tour: offline, logging in, online or failed.
    std::string StatusId;          ///< The text that the status shows, worded again when the language changes.
    std::int32_t Burning = 0;
    Net::NetworkManager::Notices Notices;
    std::int32_t Answers = 0;
    TaskOwner Tasks;
};

std::optional<Session> s_Session;

Session& Current()
{
    return Deref(s_Session, "online session");
}

Net::NetworkManager& Network()
{
    return Deref(App::Network(), "network manager");
}

/// The interface's loading mask, as the network client sees it. The client opens it for every request and closes it
/// once the last answer is in, so it holds a single level of the interface's mask however many requests wait.
class RequestMask final : public Net::IMaskable
{
public:
    void Open() override
    {
        if (!std::exchange(m_IsOpen, true))
            Deref(App::UI(), "UI manager").ShowLoading();
    }

    void Close() override
    {
        if (std::exchange(m_IsOpen, false))
            Deref(App::UI(), "UI manager").HideLoading();
    }

    /// The client is done: a level that it still holds would keep the mask up for the next one.
    void Dispose() override { Close(); }

private:
    bool m_IsOpen = false;
};

/// Hears the report that the game service sends after each verification, while the network manager is started.
class BorderWatch final : public Net::ControllerBase
{
public:
    [[nodiscard]] const std::string& Commander() const { return m_Commander; }
    [[nodiscard]] std::int32_t Reports() const { return m_Reports; }

private:
    void OnEnter() override { Network().RegistResponse<C2Game::BorderReport>({this, &BorderWatch::OnReport}); }

    void OnExit() override
    {
        Network()
            .ListenersFor(C2Game::BorderReport::default_instance())
            .RemoveListener<C2Game::BorderReport>({this, &BorderWatch::OnReport});
    }

    void OnReport(C2Game::BorderReport* report)
    {
        m_Commander = report->commander();
        ++m_Reports;
    }

    std::string m_Commander;
    std::int32_t m_Reports = 0;
};

BorderWatch& Border()
{
    return Deref(Network().GetController<BorderWatch>(), "border watch");
}

/// In the interface's present language.
std::string Text(const std::string& id)
{
    return Texts::Find(id).value_or(id);
}

void ShowStatus()
{
    const Session& session = Current();
    if (!session.Status)
        return;
    if (session.StatusId != "online_burning")
    {
        session.Status->SetText(Text(session.StatusId));
        return;
    }
    // A language whose noun has one form for every count gives both texts alike.
    const std::string text = Text(session.Burning == 1 ? "online_burning_one" : "online_burning");
    session.Status->SetText(Format(text, session.Burning, Border().Commander()));
}

void ShowState(std::string state, std::string textId)
{
    Session& session = Current();
    session.State = std::move(state);
    session.StatusId = std::move(textId);
    ShowStatus();
}

/// The first notice, in the entry of the interface's language.
void ShowNotice()
{
    const Net::NetworkManager::Notices& notices = Current().Notices;
    if (!notices || notices->empty() || !notices->front().noticeInfo || !Current().Notice)
        return;
    const std::int32_t language = Text("online_notice_language") == "1" ? 1 : 0;
    for (const Net::NoticeInfo& entry : notices->front().noticeInfo->noticeList)
    {
        if (entry.language == language)
            Current().Notice->SetText(entry.noticeTitle + ": " + entry.noticeContext);
    }
}

void OnNotices(const Net::NetworkManager::Notices& notices)
{
    if (!s_Session)
        return;
    s_Session->Notices = notices;
    ShowNotice();
}

void OnLanguageChanged()
{
    if (!s_Session)
        return;
    ShowStatus();
    ShowNotice();
}

/// A game would ask the player first; the sample tries again at once, up to the client's limit.
void OnReconnect(std::int32_t attempt)
{
    Log::Info("Connecting to the game service again, attempt {0}.", attempt);
    Network().TryReconnectServer();
}

void OnError(Net::ErrorCode error)
{
    Log::Warning("The game service is out of reach: {0}", error);
    if (s_Session)
    {
        s_Session->Lamp->Wanted = Beacon::Signal::Dark;
        ShowState("failed", "online_out");
    }
}

C2Game::LightRequest Kindle()
{
    Current().Lamp->Wanted = Beacon::Signal::Asked;
    C2Game::LightRequest request;
    request.set_post(k_Post);
    return request;
}

void OnLit(C2Game::LightReply* reply)
{
    if (!s_Session)
        return; // answered after the game was left
    ++Current().Answers;
    Current().Lamp->Wanted = Beacon::Signal::Lit;
    Current().Burning = reply->burning();
    ShowState("online", "online_burning");
}

/// Sends the request that lights a beacon; the answer comes to OnLit.
void Light()
{
    Network().Request<C2Game::LightReply>(Kindle(), OnLit);
}

/// The same, awaited.
Task<> LightAndWait()
{
    const auto reply = co_await Network().RequestAsync<C2Game::LightReply>(Kindle());
    if (reply)
        OnLit(reply.get());
}

/// Before the game managers start: the client, its mask and the controllers that it will have.
Task<> Configure()
{
    Net::NetworkManager& network = Network();
    network.Initialize({Net::ControllerType::Of<BorderWatch>()});
    network.SetMaskableHandle(std::make_shared<RequestMask>());
    network.SetErrorCallback(OnReconnect, OnError);
    return {};
}

Task<> GoOnline()
{
    Net::NetworkManager& network = Network();
    ShowState("logging in", "online_logging_in");

    const SDK::LoginResultData guest = co_await Deref(App::SDK(), "SDK manager").Login(SDK::SDKManager::k_GuestChannel);
    const bool accepted = guest.Status == SDK::Status::Success && co_await network.NoSDKLogin(guest.Token, k_Server);
    if (!accepted)
    {
        ShowState("failed", "online_login_failed");
        co_return;
    }
    network.RequestNotice(OnNotices);
    Light();
}

Task<> Enter()
{
    FieldContext context(std::make_shared<Document>("beacon panel", k_Panel));
    Session& session = s_Session.emplace();
    const Handle<SceneObject> interface = SceneObject::Find("UIRoot");
    session.Panel = Template::Read(Field(context))->Instantiate(interface ? &interface->GetTransform() : nullptr);
    session.Panel->SetName("Beacon"); // an instance is named after its template
    session.Status = session.Panel->GetTransform().Find("Card/Status")->Owner().GetComponent<Label>();
    session.Notice = session.Panel->GetTransform().Find("Card/Notice")->Owner().GetComponent<Label>();
    session.Lamp = std::make_shared<Beacon>(session.Panel);
    session.Lamp->Start();
    Texts::Changed().Add(&OnLanguageChanged);
    session.Tasks.Own(GoOnline()).Forget();
    return {};
}

void Leave()
{
    Texts::Changed().Remove(&OnLanguageChanged);
    if (!s_Session)
        return;
    s_Session->Tasks.CancelTasks();
    if (s_Session->Lamp)
        s_Session->Lamp->Stop();
    if (s_Session->Panel)
        s_Session->Panel->Destroy();
    s_Session.reset();
}

// What the tour asks.

std::string State()
{
    return s_Session ? s_Session->State : "offline";
}

std::string Trace()
{
    return s_Session && s_Session->Lamp ? s_Session->Lamp->Trace() : "";
}

Task<> LightAgain()
{
    return Current().Tasks.Own(LightAndWait());
}

/// The answers to beacon requests in this session.
std::int32_t Answers()
{
    return s_Session ? s_Session->Answers : 0;
}

/// How many border reports the controller has heard since the network manager started.
std::int32_t Reports()
{
    return Border().Reports();
}

void Register(ScriptModule& module)
{
    module.AddType("Sample.Online")
        .Add("State", State)
        .Add("Trace", Trace)
        .Add("Light", LightAgain)
        .Add("Send", Light)
        .Add("Answers", Answers)
        .Add("Reports", Reports);
}

} // namespace

const Feature k_Online = {.Register = Register, .BeforeEnter = Configure, .AfterEnter = Enter, .BeforeExit = Leave};

} // namespace Sample
