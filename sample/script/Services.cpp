#include "app/core/App.h"
#include "app/managers/audio/AudioExtensions.h"
#include "app/managers/audio/AudioManager.h"
#include "app/managers/db/DatabaseManager.h"
#include "app/managers/reddot/ReddotManager.h"
#include "app/managers/scene/SceneManager.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Label.h"
#include "sample/script/Feature.h"
#include "sample/ui/LocalData.h"
#include "sample/ui/Texts.h"

// Music under the game, a mail button with a red dot that counts the mail, and a click when it is read. The mail
// lives in the local database, so what arrived in one start is still there in the next.

namespace Sample
{
namespace
{

using namespace Engine;
using namespace TqGame::AOT;

constexpr std::string_view k_Audio = "Services Audio";
constexpr std::string_view k_Mail = "Services/Mail";

const std::vector<DB::ColumnDefine> k_Inbox = {{"id", "INTEGER", true}, {"starts", "INTEGER"}, {"unread", "INTEGER"}};

/// One row: how often the game has started, and how many letters, one a start, are unread.
struct Inbox
{
    std::int64_t Starts = 0;
    std::int64_t Unread = 0;

    bool operator==(const Inbox&) const = default;
};

bool CheckInbox()
{
    return App::DB()->CheckTable("inbox", k_Inbox);
}

bool ReadInbox(std::optional<Inbox>& inbox)
{
    if (!CheckInbox())
        return false;
    const auto rows =
        App::DB()->Query<Inbox>("SELECT starts, unread FROM inbox WHERE id = 1", [](const DB::RowReader& row) {
            return Inbox{row.Get<std::int64_t>("starts"), row.Get<std::int64_t>("unread")};
        });
    inbox = rows->empty() ? std::nullopt : std::optional(rows->front());
    return true;
}

bool WriteInbox(const Inbox& inbox)
{
    if (!CheckInbox())
        return false;
    const DB::InsertOperation add("inbox", {"id", "starts", "unread"}, {std::int64_t{1}, inbox.Starts, inbox.Unread});
    const DB::UpdateOperation change("inbox", "id", std::int64_t{1}, {"starts", "unread"},
                                     {inbox.Starts, inbox.Unread});
    const bool exists = App::DB()->Scalar<std::int64_t>("SELECT COUNT(*) FROM inbox", [](const DB::Value& value) {
        return std::get<std::int64_t>(value);
    }) > 0;
    return exists ? App::DB()->Batch(change) : App::DB()->Batch(add);
}

/// What this run shows: read from the database at every entry of the game, and changed there by this run's start and
/// reading. A database that cannot be used leaves it in memory alone, so the red dot still counts this run's letters.
LocalData::Kept<Inbox> s_Inbox(ReadInbox, WriteInbox);

Inbox Shown()
{
    return s_Inbox.Get().value_or(Inbox());
}

/// Shows the unread letters.
class MailDot final : public Reddot::ReddotBase
{
protected:
    void Check(bool& value, std::int32_t& count) override
    {
        count = static_cast<std::int32_t>(std::clamp<std::int64_t>(Shown().Unread, 0, 99));
        value = count > 0;
    }
};

bool s_Counted = false; ///< Once a process: the script module outlives the game's restarts.
std::int32_t s_Clicks = 0;
Handle<SceneObject> s_Dot; ///< Hidden objects cannot be found by path.
Handle<Label> s_Caption;

void ShowCaption()
{
    if (s_Caption)
        s_Caption->SetText(Texts::Find("services_mail").value_or("services_mail"));
}

/// The first entry of the game in a process counts the start, which brings a letter. Each later one, after a restart
/// of the game, shows what the file holds, with whatever of this run's it may still lack.
void UpdateTheInbox()
{
    if (std::exchange(s_Counted, true))
        s_Inbox.Sync();
    else
        s_Inbox.Apply([](const std::optional<Inbox>& stored) {
            const Inbox inbox = stored.value_or(Inbox());
            return std::optional(Inbox{inbox.Starts + 1, inbox.Unread + 1});
        });
}

void ShowDot(MailDot* dot)
{
    if (!s_Dot)
        return;
    s_Dot->SetActive(dot->value());
    s_Dot->GetComponentInChildren<Label>(true)->SetText(std::to_string(dot->count()));
}

/// Also when a read of the file, as once a lock has passed, has changed what the dot counts.
void CountTheMail()
{
    App::Reddot()->UpdataReddot<MailDot>();
}

void ReadTheMail()
{
    App::Audio()->PlayUISound("services/click", 1)->SetOnCompleted([] { ++s_Clicks; });
    s_Inbox.Apply(
        [](const std::optional<Inbox>& stored) { return std::optional(Inbox{stored.value_or(Inbox()).Starts, 0}); });
}

Task<> BeforeEnter()
{
    App::Audio()->SetConfig({[](Audio::AudioChannelType) {
        Handle<SceneObject> holder = SceneObject::Find(k_Audio);
        if (!holder)
        {
            holder = SceneObject::Create(std::string(k_Audio));
            holder->KeepAcrossScenes();
        }
        return SceneObject::Create("Source", holder->GetTransform())->AddComponent<AudioSource>();
    }});
    return {};
}

Task<> AfterEnter()
{
    UpdateTheInbox();
    const auto load = App::Scene()->AppendScene<TqGame::AOT::Scene::PackageScene>("services/services");
    co_await load;
    s_Dot = SceneObject::Find(std::string(k_Mail) + "/Dot");
    s_Dot->SetActive(false);
    SceneObject::Find(k_Mail)->GetComponent<Button>()->Clicked().Add(&ReadTheMail);
    s_Caption = SceneObject::Find(std::string(k_Mail) + "/Text")->GetComponent<Label>();
    ShowCaption();
    Texts::Changed().Add(&ShowCaption);

    // The node outlives a restart of the game, and its listeners hear only of changes: the new scene's dot starts from
    // what the node shows now.
    std::shared_ptr<MailDot> node = App::Reddot()->GetReddot<MailDot>();
    if (!node)
        node = App::Reddot()->AddReddot(std::make_shared<MailDot>());
    App::Reddot()->AddListener<MailDot>(&ShowDot);
    ShowDot(node.get());
    s_Inbox.Changed().Add(&CountTheMail);
    CountTheMail();
    App::Audio()->PlayBGM("services/music", 0.6f, 1, 0.5f);
}

void BeforeExit()
{
    Texts::Changed().Remove(&ShowCaption);
    s_Inbox.Changed().Remove(&CountTheMail);
    if (App::Reddot() && App::Reddot()->Root())
        App::Reddot()->RemoveListener<MailDot>(&ShowDot);
    // The channels' sources are ours: the audio system only forgets them.
    if (const Handle<SceneObject> holder = SceneObject::Find(k_Audio))
        holder->DestroyNow();
}

/// For the tour.
std::int64_t Starts()
{
    return Shown().Starts;
}

std::int32_t Clicks()
{
    return s_Clicks;
}

bool MusicPlays()
{
    const std::shared_ptr<Audio::BGMChannel> music = Audio::GAudio::CurrentBGM();
    return music && music->Status() == Audio::AudioChannelStatus::Playing && music->Source()->IsPlaying();
}

void Register(ScriptModule& module)
{
    module.AddType("Sample.Services").Add("Starts", Starts).Add("Clicks", Clicks).Add("MusicPlays", MusicPlays);
}

} // namespace

const Feature k_Services = {
    .Register = Register, .BeforeEnter = BeforeEnter, .AfterEnter = AfterEnter, .BeforeExit = BeforeExit};

} // namespace Sample
