/*
 * Boots a whole application from a packaged folder holding release 1, lets it update itself from a
 * local web server holding release 2, and checks the script hooks, requests, logged errors and
 * cached files that result. The hooks append to one shared list, which the fixture clears before a
 * run, so the list shows how far a boot got. A test adjusts the configuration, the hosted files or
 * the server's replies first, then launches and steps frames until the loading screen disappears
 * or shows its error. The last test instead collects notes from the updatable managers to
 * establish the order of their ticks.
 */
#include "app/core/App.h"
#include "app/core/AppConfig.h"
#include "app/core/Cookie.h"
#include "app/debug/Debugger.h"
#include "app/debug/LogViewer.h"
#include "app/loading/Loading.h"
#include "app/managers/asset/AssetManager.h"
#include "app/managers/audio/AudioExtensions.h"
#include "app/managers/audio/AudioManager.h"
#include "app/managers/debugger/DebugManager.h"
#include "app/managers/flow/ActionBase.h"
#include "app/managers/flow/Composites.h"
#include "app/managers/flow/FlowManager.h"
#include "app/managers/hotfix/HotfixManager.h"
#include "app/managers/network/NetworkManager.h"
#include "app/managers/reddot/ReddotManager.h"
#include "app/managers/ui/UIManager.h"
#include "app/managers/update/UpdateManager.h"
#include "app/updater/Updater.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Label.h"
#include "engine/core/Application.h"
#include "engine/core/ScopeExit.h"
#include "engine/gui/Gui.h"
#include "engine/io/Digest.h"
#include "engine/io/Integrity.h"
#include "engine/io/PackagedFiles.h"
#include "engine/packages/SceneLoader.h"
#include "foundation/tools/ZipUtility.h"
#include "tests/support/CanvasTest.h"
#include "tests/support/Sounds.h"
#include "tests/support/WebServer.h"
#include "tools/packer/Packing.h"

#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <set>

using namespace Engine;
using namespace Testing;
using namespace TqGame::AOT;
using Path = std::filesystem::path;

namespace
{

// Filled by the hooks of the script type Main. A successful boot leaves two entries; a game
// restart adds two exits and two entries, which is why tests wait for a size of 6.
Lines s_Calls;

// Not a coroutine: it does its work at once and returns a default task. It gives the UI manager
// its root and display objects.
Task<> BeforeEnter()
{
    s_Calls.push_back("BeforeEnter");
    const auto config = std::make_shared<TqGame::UI::UIConfig>();
    config->RootAsset = CanvasTest::Parse(R"({"components": [{"type": "Canvas"}, {"type": "UIRootDisplay"}]})");
    App::UI()->Initialize(config, CanvasTest::Parse(R"({"components": [{"type": "UIDisplay"}]})"));
    return {};
}

/// Notes the release whose content it finds.
Task<> AfterEnter()
{
    // The asset is the packed new/release.txt, whose text is the release name, so a boot into
    // release 2 records "AfterEnter 2".
    const auto file = co_await App::Asset()->LoadAssetAsync<RawFile>("new/release");
    s_Calls.push_back("AfterEnter " + std::string(AsText(Deref(file).Data)));
}

struct Counter
{
    int Add(int amount) { return Total += amount; }

    int Total = 0;
};

} // namespace

// Defined between the two unnamed namespaces to keep external linkage, so that code outside this
// translation unit can call it. Add is registered on Base alone, which makes a call of Add through
// Main depend on the lookup reaching the base type.
void RegisterTestScript(ScriptModule& module)
{
    ScriptType& base = module.AddType("Base").Add("Add", &Counter::Add);
    module.AddType("Main", &base)
        .Add("BeforeEnter", BeforeEnter)
        .Add("AfterEnter", AfterEnter)
        .Add(
            "BeforeExit", +[] { s_Calls.push_back("BeforeExit"); })
        .Add("AfterExit", +[] { s_Calls.push_back("AfterExit"); });
}

namespace
{

// Must equal the bundleKey in the boot scene below, because Pack writes the content with this
// value and the application reads it with the scene's.
constexpr std::uint8_t k_BundleKey = 7;
// Finish recognises a failed boot by the loading label starting with this text, so it has to match
// what the application shows.
const std::string k_ErrorText = "初始化出现了错误，请下载最新安装包！";

// HOST is a placeholder that the fixture replaces with the server's address. The ids link the
// components to their objects, and the fill is 1000 wide, so a progress of 0.3 reads as a width of
// 300. The one label "other" serves as the title and both button captions, as no test looks at
// them separately.
const std::string k_BootScene = R"({"objects": [{"name": "App", "id": "app", "components": [
    {"type": "App", "appConfig": "app", "bundleKey": 7},
    {"type": "AppConfig", "gameMainScriptName": "Main", "loginURL": "in",
     "serverConfig": {"allServers": [{"loginUrl": "in", "logUrl": "HOST/log", "logSign": "key"}]}}],
  "children": [
    {"tag": "MainCamera", "components": [{"type": "Camera"}]},
    {"name": "Loading", "components": [{"type": "Canvas"}, {"type": "Loading", "progress": "bar", "messageBox": "box"}],
     "children": [
      {"name": "Bar", "id": "bar", "components": [{"type": "Progress", "label": "step", "fill": "fill"}], "children": [
        {"name": "Step", "id": "step", "components": [{"type": "Label"}]},
        {"name": "Fill", "id": "fill", "components": [{"type": "RectTransform", "size": [1000, 9]}, {"type": "Image"}]}]},
      {"name": "Box", "id": "box", "components": [{"type": "MessageBox", "title": "other", "content": "text",
        "confirmButton": "yes", "confirmLabel": "other", "cancelButton": "no", "cancelLabel": "other"}], "children": [
        {"name": "Text", "id": "text", "components": [{"type": "Label"}]},
        {"id": "other", "components": [{"type": "Label"}]},
        {"name": "Yes", "id": "yes", "components": [{"type": "Button"}]},
        {"name": "No", "id": "no", "components": [{"type": "Button"}]}]}]}]}]})";

/// An application packaged at release 1, and a host that serves release 2.
class Boot : public EngineTest
{
public:
    // The configuration and the signing key's public half go into the package before a test body
    // runs. Release 1 is packed beside them and release 2 under c/0 on the host, where "c" is the
    // channel named in the configuration.
    Boot()
    {
        s_Calls.clear();
        Packaged.Write("scenes/boot.scene.json", ReplaceAll(k_BootScene, "HOST", Host.Url()));
        Packaged.Write("scenes/game.scene.json", R"({"objects": [{"name": "World"}]})");
        Packaged.Write(HotfixManager::k_PublicKeyFileName, Signature::PublicKeyOf(Key));
        Host.Answer("/log", WebReply());
        Configure("");
        Pack(Packaged.Path(), "1");
        Pack(Hosted / "c/0", "2");
    }

    // Shuts down here and not in the base class, because the members are destroyed right after
    // this body and the running application still uses the folders and the server.
    ~Boot() override { Shutdown(); }

    /// Adds lines to the packaged config.ini, and to the host's.
    void Configure(const std::string& lines) const
    {
        // Each call rewrites both files from scratch, so lines from an earlier call are lost. The
        // added lines come last in [Base], and tests count on a repeated key overriding the
        // earlier one: "enable_update_asset=false" beats the "true" above it.
        const std::string text = Format("[Custom]\n[Base]\nchannel=c\ndebug_log_type=3\nenable_update_asset=true\n"
                                        "remote_assets_url={0}\nremote_assets_url_fallback={0}\n{1}",
                                        Host.Url(), lines);
        Packaged.Write("config.ini", text);
        Hosted.Write("c/config.ini", text);
    }

    /// A loader ignores what follows an image, so each release has a module of its own.
    [[nodiscard]] static std::string Module(const std::string& release)
    {
        return File::ReadText(TEST_SCRIPT) + release;
    }

    // The first file differs between releases and the second does not. An update from release 1 to
    // 2 therefore needs one new bundle, while the bundle of old/same.txt is already there.
    [[nodiscard]] static Packing::Files Content(const std::string& release)
    {
        return {{"new/release.txt", release}, {"old/same.txt", "same"}};
    }

    // Only the scripts are signed, with the current Key. A test that replaces Key before calling
    // this produces a release that does not match the public key in the package.
    void Pack(const Path& root, const std::string& release) const
    {
        Packing::WriteContent(root, release, Content(release), k_BundleKey);
        Packing::WriteScripts(root, release, {.Modules = {{"Game", Module(release)}}}, Key);
    }

    // The packaged root may be a folder or a zip archive, and it has to be set before
    // PackagedFiles is initialized. Loading the scene merely begins the boot; the caller has to
    // step frames for it to advance.
    static void Launch(const Path& packaged)
    {
        Application::Settings().PackagedRoot = packaged;
        PackagedFiles::Initialize();
        SceneLoader::Load("boot");
    }

    // Gives an empty text when the object is gone, since the loading screen disappears once the
    // boot is through and callers poll this across that moment.
    [[nodiscard]] static std::string Shown(std::string_view label = "Step")
    {
        return SceneObject::Find(label) ? CanvasTest::Get<Label>(label).Text() : "";
    }

    /// True when the boot completed, false when it shows its error.
    bool Finish()
    {
        // Either outcome ends the wait, so a failing boot is reported as false instead of being
        // waited on for a completion that does not come.
        StepUntil([] { return !SceneObject::Find("Loading") || Shown().starts_with(k_ErrorText); }, 0.1f);
        return !SceneObject::Find("Loading");
    }

    /// A new run on the same data folder.
    bool Start()
    {
        // The restart comes first because it ends the previous run, whose exit hooks may still
        // append to the list. Clearing afterwards leaves only the calls of the new run.
        Restart();
        s_Calls.clear();
        Launch(Packaged.Path());
        return Finish();
    }

    // Waits for the message box before raising the click, because the question comes up some
    // frames after the launch.
    void Answer(std::string_view button)
    {
        StepUntil([] { return static_cast<bool>(SceneObject::Find("Box")); });
        CanvasTest::Get<Button>(button).Clicked().Raise();
    }

    /// The steps that reached the event log, up to the last.
    [[nodiscard]] Lines AnnouncedSteps()
    {
        // Takes the recorded requests from the host and drops those for other paths, so downloads
        // must be counted before this is called. It keeps collecting over several frames because
        // the uploads arrive spread out.
        Lines steps;
        StepUntil([&] {
            for (const WebRequest& request : Host.TakeRequests())
            {
                if (request.Path != "/log")
                    continue;
                // The body starts with "content=" followed by Base64 text up to the first '&'. The
                // size of the literal "content" is 8, as it counts the terminating zero, and that
                // equals the length of "content=" including the equals sign.
                const std::string_view content = Split(request.Body, '&').front().substr(std::size("content"));
                // Decoding turns 4 characters into 3 bytes, so the output always fits. The buffer
                // starts zeroed and has one byte more than the input, which leaves the terminator
                // that parsing it as a C string needs.
                std::vector<unsigned char> text(content.size() + 1);
                EVP_DecodeBlock(text.data(), reinterpret_cast<const unsigned char*>(content.data()), content.size());
                steps.push_back(Json::parse(reinterpret_cast<const char*>(text.data())).value("step_id", ""));
            }
            return !steps.empty() && steps.back() == "Completed";
        });
        return steps;
    }

    // Directories are listed along with files, so comparing sizes also notices a folder that was
    // left over or went missing.
    [[nodiscard]] std::set<Path> Cached() const
    {
        std::set<Path> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(Folder() / "Assets"))
            files.insert(entry);
        return files;
    }

    // The order of these members matters: Host is built from Hosted's path, so Hosted has to be
    // declared before it, and it also outlives Host on destruction.
    TempFolder Packaged;
    TempFolder Hosted;
    WebServer Host{Hosted.Path()};
    // Freshly generated for each test. The constructor puts its public half into the package, and
    // later packing signs with whatever this holds at that time.
    std::string Key = Signature::GeneratePrivateKey();
};

TEST_F(Boot, AsksThenFetchesOnlyWhatChangedAndEntersIt)
{
    Configure("m_EnableUpdateAssetTips=true");
    Launch(Packaged.Path());
    Answer("Yes");
    // The two files are the changed bundle and the script module. The unchanged bundle is not
    // offered, and the size is matched as a pattern because it depends on the built module.
    EXPECT_THAT(FindObjects<Label>(), Contains(testing::Truly([](Handle<Label> label) {
                    return testing::Matches(MatchesRegex("总共需要下载 2 个文件，总计 [0-9]+\\.00 KB.*"))(
                        label->Text());
                })));
    ASSERT_TRUE(Finish());
    EXPECT_THAT(s_Calls, ElementsAre("BeforeEnter", "AfterEnter 2"));
    EXPECT_EQ(Host.CountRequests(".bundle"), 1);
    EXPECT_EQ(Host.CountRequests(".raw"), 1);
    EXPECT_THAT(AnnouncedSteps(), ElementsAre("PrepareInitialize", "LoadingLocalConfig", "LoadingRemoteConfig",
                                              "LoadingAssetPackage", "LoadingGameScene", "CheckResVersion",
                                              "LoadingAssets", "LoadingGameScript", "StaringGame", "Completed"));

    // The second run uses the same data folder. The first run's requests have been taken by
    // AnnouncedSteps, so a count of zero means that nothing was downloaded again.
    ASSERT_TRUE(Start());
    EXPECT_EQ(Host.CountRequests(".bundle") + Host.CountRequests(".raw"), 0);
    Shutdown();
    EXPECT_THAT(s_Calls, ElementsAre("BeforeEnter", "AfterEnter 2", "BeforeExit", "AfterExit"));
    EXPECT_EQ(App::Asset(), nullptr);
}

TEST_F(Boot, RunsOfflineFromACompressedArchive)
{
    Configure("enable_update_asset=false");
    // Packs the content once more without passing k_BundleKey, so this boot reads a release 1 that
    // differs from the fixture's in how it was written.
    Packing::WriteContent(Packaged.Path(), "1", Content("1"));
    Lines files;
    for (const auto& [name, content] : Packing::ReadFolders(std::array{Packaged.Path()}))
        files.push_back(Packaged / name);
    ASSERT_TRUE(TqGame::Tools::ZipUtility::Create(Hosted / "app.zip", Packaged.Path(), files));

    Launch(Hosted / "app.zip");
    ASSERT_TRUE(Finish());
    EXPECT_EQ(s_Calls.back(), "AfterEnter 1");
    // With updating switched off neither the remote configuration nor a version is requested, and
    // the steps LoadingRemoteConfig and LoadingAssets are missing from the list below.
    EXPECT_EQ(Host.CountRequests("config.ini") + Host.CountRequests(".version"), 0);
    EXPECT_THAT(AnnouncedSteps(),
                ElementsAre("PrepareInitialize", "LoadingLocalConfig", "LoadingAssetPackage", "LoadingGameScene",
                            "CheckResVersion", "LoadingGameScript", "StaringGame", "Completed"));
}

TEST_F(Boot, QuitsWhenTheDownloadIsDeclined)
{
    Configure("m_EnableUpdateAssetTips=true");
    Launch(Packaged.Path());
    Answer("No");
    Step(5);
    EXPECT_EQ(Application::QuitRequest(), 0);
    EXPECT_EQ(Host.CountRequests(".bundle"), 0);
    Shutdown();
    // The scripts were not entered before the refusal, so shutting down must not call their exit
    // hooks either.
    EXPECT_THAT(s_Calls, IsEmpty());
}

TEST_F(Boot, RestartsKeepTheNewSceneOfferNothingStaleAndTakeUpANewRelease)
{
    ASSERT_TRUE(Start());
    // Measured with release 2 in the cache. The same count after moving to release 3 shows that
    // the replaced files were removed and not just added to.
    const std::size_t cached = Cached().size();
    const Handle<SceneObject> world = SceneObject::Find("World");
    App::RestartGame();
    StepUntil([] { return s_Calls.size() == 6; });
    // The handle refers to the World of the first run, so it has to be empty once the restart has
    // loaded the scene afresh.
    EXPECT_FALSE(world);

    Configure("m_EnableUpdateAssetTips=true");
    Task<> restart = App::RestartApp();
    // Nothing new is on the host, so no question may come up. Stopping at the box as well lets a
    // wrong question fail the next assertion instead of leaving the restart waiting for an answer.
    StepUntil([&] { return restart.IsDone() || SceneObject::Find("Box"); }, 0.1f);
    ASSERT_EQ(restart.Status(), TaskStatus::Succeeded);
    EXPECT_TRUE(SceneObject::Find("World"));

    Pack(Hosted / "c/0", "3");
    restart = App::RestartApp();
    Answer("Yes");
    Await(restart);
    EXPECT_EQ(s_Calls.back(), "AfterEnter 3");
    EXPECT_EQ(Cached().size(), cached);
}

TEST_F(Boot, KeepsTheDeveloperToolsOfTheDebugSwitchFromTheBootThroughRestarts)
{
    using namespace TqGame::AOT::Debugger;
    // Both tools must exist and be running. The console and the viewer are looked up on each call,
    // since a restart may replace them.
    const auto shown = [] {
        const DebugManager& debug = Deref(App::Debug(), "debug manager");
        return debug.Viewer() && debug.Viewer()->IsRunning() && debug.Console() && debug.Console()->IsRunning();
    };
    Configure("enable_debug=true");
    Launch(Packaged.Path());
    // Loading is part of the condition, so the tools have to be running while the boot is still
    // under way and not merely after it.
    StepUntil([&] { return SceneObject::Find("Loading") && App::Debug() && shown(); });
    ASSERT_TRUE(Finish());
    ASSERT_TRUE(SceneObject::Find("World")) << "the scene \"game\" replaced the boot's";
    EXPECT_TRUE(shown());
    // The control's name contains the frame rate, which changes, so it is put together anew right
    // before each search.
    const auto button = [] { return Format("Fps:{0}", App::Debug()->Console()->ShownFrameRate()); };
    Step(2);
    EXPECT_TRUE(Gui::FindControl("Clear")) << "the viewer draws";
    EXPECT_TRUE(Gui::FindControl(button())) << "and so does the console's button";

    App::RestartGame();
    StepUntil([] { return s_Calls.size() == 6; });
    EXPECT_TRUE(shown());
    Task<> restart = App::RestartApp();
    Await(restart);
    EXPECT_TRUE(shown());
    // Counts over all live objects, to catch a restart that would create a second viewer beside
    // the first.
    EXPECT_EQ(std::ranges::count_if(Object::All(), [](Object* o) { return dynamic_cast<LogViewer*>(o) != nullptr; }),
              1);

    Configure("enable_debug=false");
    restart = App::RestartApp();
    Await(restart);
    Step(2);
    EXPECT_FALSE(Gui::FindControl("Clear"));
    EXPECT_FALSE(Gui::FindControl(button()));
}

TEST_F(Boot, ExitsCleanlyInAnyFrame)
{
    for (int frames = 0; frames < 12; ++frames)
    {
        Launch(Packaged.Path());
        // Runs 0, 1, 4, 9 and so on up to 121 frames before the restart, which samples the first
        // frames closely and still reaches late stages of the boot.
        Step(frames * frames);
        Restart();
        EXPECT_EQ(RunningTaskCount(), 0u);
    }
    // The interrupted runs shared one data folder, so this also shows that what they left there
    // does not hinder a complete boot.
    EXPECT_TRUE(Start());
}

// One way for the host to go wrong. Name becomes the test's name, so it must be unique and made of
// letters and digits; Apply runs after release 3 is packed; Error is a part of a message the
// failed boot has to log.
struct Hostility
{
    const char* Name;
    void (*Apply)(Boot& test);
    const char* Error;
};

// These two paths end in version 3, the release that the hostile test packs before applying a
// case, and have to change together with it.
const std::string k_Scripts = "c/0/Assets/HotfixPackage/PackageManifest_HotfixPackage_3.bytes";
const std::string k_Assets = "c/0/Assets/DefaultPackage/PackageManifest_DefaultPackage_3.bytes";

// Decodes the hosted manifest, changes one thing and encodes it again. The result is still a
// well-formed manifest, so the boot is stopped by the check on the edited value and not by a parse
// error.
void EditManifest(Boot& test, void (*edit)(PackageManifest&))
{
    const std::string bytes = test.Hosted.Read(k_Assets);
    BufferReader reader(AsBytes(bytes));
    PackageManifest manifest;
    manifest.Read(reader);
    edit(manifest);
    test.Hosted.Write(k_Assets, Packing::EncodeManifest(manifest));
}

// The replaced modules differ from the expected Module("3") in chosen ways: "x" keeps the length,
// so the digest has to catch it, while "33" is one byte longer and trips the length check. The
// untrimmed version "3\n" is used as it stands, so looking up its files ends in a 404.
const Hostility k_Hostilities[] = {
    {"TamperedModule", [](Boot& t) { t.Host.Answer(".raw", {200, Boot::Module("x")}); }, "SHA-256"},
    {"EndlessModule", [](Boot& t) { t.Host.Answer(".raw", {200, Boot::Module("33")}); }, "longer than"},
    {"ForeignSignature",
     [](Boot& t) {
         // The public key in the package stays the old one, so the newly packed release carries a
         // signature that does not verify.
         t.Key = Signature::GeneratePrivateKey();
         t.Pack(t.Hosted / "c/0", "3");
     },
     "signature"},
    {"MissingSignature", [](Boot& t) { t.Host.Answer(".sig", {404, ""}); }, "404"},
    {"EditedScriptManifest", [](Boot& t) { t.Hosted.Write(k_Scripts, t.Hosted.Read(k_Scripts) + " "); }, "signature"},
    {"TruncatedManifest", [](Boot& t) { t.Hosted.Write(k_Assets, t.Hosted.Read(k_Assets).substr(0, 150)); }, "ends"},
    {"GarbageManifest", [](Boot& t) { t.Hosted.Write(k_Assets, "<html>Sign in</html>"); }, "no manifest"},
    {"OtherVersionsManifest", [](Boot& t) { EditManifest(t, [](PackageManifest& m) { m.PackageVersion = "1"; }); },
     "another package or version"},
    {"EscapingFileName",
     [](Boot& t) { EditManifest(t, [](PackageManifest& m) { m.BundleList[0].BundleName = "../../a.b"; }); }, "leaves"},
    {"EscapingHash", [](Boot& t) { EditManifest(t, [](PackageManifest& m) { m.BundleList[0].FileHash = "a/../b"; }); },
     "malformed"},
    {"EscapingVersion", [](Boot& t) { t.Host.Answer(".version", {200, "/../../3"}); }, "name of a version"},
    {"UntrimmedVersion", [](Boot& t) { t.Host.Answer(".version", {200, "3\n"}); }, "404"},
    {"FailedVersion", [](Boot& t) { t.Host.Answer(".version", {500, ""}); }, "资源[DefaultPackage]更新失败"},
    {"MissingBundle", [](Boot& t) { t.Host.Answer(".bundle", {404, ""}); }, "下载出错： new.bundle: HTTP status 404"},
    {"FailingBundle", [](Boot& t) { t.Host.Answer(".bundle", {500, ""}); }, "AssetDownloadException"},
    {"CutModule", [](Boot& t) { t.Host.Answer(".raw", {200, Boot::Module("3"), WebReply::Fault::Cut}); }, "Game.dll"},
};

struct HostileHost : Boot, testing::WithParamInterface<Hostility>
{
};

TEST_P(HostileHost, FailsTheBootAndLosesNoGoodFile)
{
    ASSERT_TRUE(Start());
    const std::set<Path> good = Cached();
    // Kept because a case may replace Key, and the release packed at the end must again match the
    // public key in the package.
    const std::string key = Key;

    Pack(Hosted / "c/0", "3");
    GetParam().Apply(*this);
    ASSERT_FALSE(Start());
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr(GetParam().Error)));
    // No hook may have run: the boot has to stop before it enters the scripts of a release it
    // refuses.
    EXPECT_THAT(s_Calls, IsEmpty());
    EXPECT_THAT(Cached(), IsSupersetOf(good));

    Key = key;
    Host.ForgetAnswers();
    // Puts release 2 back on the host. Its files are in the cache from the first start, so the
    // zero downloads checked at the end prove that the failed update did not damage them.
    Pack(Hosted / "c/0", "2");
    std::ignore = Host.TakeRequests();
    ASSERT_TRUE(Start());
    EXPECT_EQ(s_Calls.back(), "AfterEnter 2");
    EXPECT_EQ(Host.CountRequests(".bundle") + Host.CountRequests(".raw"), 0);
}

INSTANTIATE_TEST_SUITE_P(Boot, HostileHost, testing::ValuesIn(k_Hostilities),
                         [](const auto& test) { return test.param.Name; });

TEST_F(Boot, RecoversFromADeadMainHostAndFromACutConnection)
{
    // Overrides the main address only; the fallback address in the configuration still leads to
    // the working host.
    Configure("remote_assets_url=" + WebServer::DeadUrl());
    // The handler keeps its own state: the first request for the module is cut off and later ones
    // are answered in full, which accounts for the two .raw requests counted below.
    Host.Answer(".raw", [cut = true](const WebRequest&) mutable {
        return WebReply{200, Module("2"), std::exchange(cut, false) ? WebReply::Fault::Cut : WebReply::Fault::None};
    });
    ASSERT_TRUE(Start());
    EXPECT_EQ(s_Calls.back(), "AfterEnter 2");
    EXPECT_EQ(Host.CountRequests(".raw"), 2);
    EXPECT_THAT(TakeErrors(), AllOf(SizeIs(3), Each(MatchesRegex(".*WebRequestException: ConnectionError: .+"))));
}

TEST_F(Boot, RefusesAModuleThatChangedInTheCacheAndFetchesItAgain)
{
    ASSERT_TRUE(Start());
    // A cached module is stored under the SHA-256 of its content. Writing other bytes of the same
    // length under that name leaves name and size intact, so only hashing the file reveals the
    // change.
    Folder().Write("Assets/HotfixPackage/" + Digest::Of(DigestKind::Sha256, AsBytes(Module("2"))).ToHex(), Module("x"));
    ASSERT_FALSE(Start());
    EXPECT_THAT(TakeErrors(), AllOf(Contains(HasSubstr("SHA-256")), Contains("加载热更文件：Game.dll 出错！")));
    EXPECT_THAT(s_Calls, IsEmpty());
    // Succeeds on the same data folder because the refused module does not stay in use; a later
    // start obtains a proper one.
    EXPECT_TRUE(Start());
}

TEST_F(Boot, KeepsTheLastGoodConfigurationWhateverTheHostSays)
{
    Configure("app_version=good");
    ASSERT_TRUE(Start());
    const std::string good = Folder().Read("config.ini");
    // Changes the packaged file too. If a run fell back to the package instead of the copy in the
    // data folder, the version would read "packaged".
    Configure("app_version=packaged");

    for (const WebReply& reply : {WebReply{404, ""}, WebReply{500, good}, WebReply{200, good, WebReply::Fault::Cut},
                                  WebReply{200, "<html>Sign in</html>"}})
    {
        Host.Answer("config.ini", reply);
        std::ignore = Host.TakeRequests();
        ASSERT_TRUE(Start());
        // A reply that is no configuration is retried like a failed one, so even the page sent
        // with status 200 costs three requests.
        EXPECT_EQ(Host.CountRequests("config.ini"), 3);
        EXPECT_THAT(TakeErrors(), Not(IsEmpty()));
        EXPECT_EQ(AppConfig::AppVersion(), "good");
        EXPECT_EQ(Folder().Read("config.ini"), good);
    }
    EXPECT_THAT(Logged(), Contains(StartsWith("The maximum number of downloads exceeded:")));
}

TEST_F(Boot, TriesTheConfigurationThreeTimesAndSaysHowEachEnded)
{
    // The configuration's fetch lines since `from`, without their URLs.
    const auto fetches = [this](std::size_t from) {
        // Reduces the log to comparable lines: a fetch line of the configuration becomes "fetch",
        // result lines stay as they are, and a line ending in config.ini is kept for the message
        // about the limit.
        Lines lines;
        for (const std::string& line : std::span(Logged()).subspan(from))
        {
            if (line.starts_with("Download Remove File : ") && line.find("config.ini") != std::string::npos)
                lines.push_back("fetch");
            else if (line.starts_with("Download Remove File IsFailed") || line.ends_with("config.ini"))
                lines.push_back(line);
        }
        return lines;
    };
    ASSERT_TRUE(Start());
    EXPECT_THAT(fetches(0), ElementsAre("fetch", "Download Remove File IsFailed : False "));

    Host.Answer("config.ini", WebReply{404, ""});
    // Remembers where the log stands, so that the lines of the first, successful run are left out
    // of the comparison.
    const std::size_t from = Logged().size();
    ASSERT_TRUE(Start());
    EXPECT_THAT(TakeErrors(), AllOf(SizeIs(3), Each(MatchesRegex(".*WebRequestException: ProtocolError: .*404.*"))));
    const std::string limit = "The maximum number of downloads exceeded:" + (Folder() / "config.ini").string();
    const std::string failed = "Download Remove File IsFailed : True ";
    // The results are logged after the last attempt and not between attempts: three fetches, one
    // message that the limit is reached, then one failure for each fetch.
    EXPECT_THAT(fetches(from), ElementsAre("fetch", "fetch", "fetch", limit, failed, failed, failed));
}

TEST_F(Boot, DropsADownloadedConfigurationThatDoesNotParse)
{
    // Broken is the copy in the data folder, not the packaged one, so the boot logs one error and
    // still completes.
    Folder().Write("config.ini", "garbage");
    EXPECT_TRUE(Start());
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("FormatException")));
}

TEST_F(Boot, ExitsCleanlyAfterFailingBeforeAnyManagerStarted)
{
    Packaged.Write("config.ini", "garbage");
    EXPECT_FALSE(Start());
    EXPECT_THAT(TakeErrors(), Each(HasSubstr("FormatException")));
    Shutdown();
    EXPECT_EQ(App::Asset(), nullptr);
}

TEST_F(Boot, FailsForAModuleThatIsMissingOrCannotBeLoaded)
{
    // The list names modules with and without ".dll", and both forms lead to a file with that
    // ending. Second is first absent and then present but unloadable.
    const std::string list = HotfixAssemblyList{{"Game", "Second.dll", "Third"}, {}}.ToJson();
    for (const bool present : {false, true})
    {
        Packing::Files files = {{"Modules.json", list}, {"Game.dll", Module("2")}, {"Third.dll", Module("3")}};
        if (present)
            files["Second.dll"] = "no image";
        Packing::WriteRawFiles(Hosted / "c/0", "HotfixPackage", "2", files, Key);
        EXPECT_FALSE(Start());
        EXPECT_THAT(TakeErrors(), Contains("加载热更文件：Second.dll 出错！"));
        // One of the three modules was loaded before the failure. Loading stops there, so no log
        // line for Third.dll may appear.
        EXPECT_FLOAT_EQ(App::Hotfix()->Progress(), 1.0f / 3);
    }
    EXPECT_THAT(Logged(), Each(Not(AnyOf("热更代码加载完成", HasSubstr("]：Third.dll")))));
}

TEST_F(Boot, GoesOnWithoutAMissingSupplementAndCallsIntoTheScripts)
{
    HotfixAssemblyList list{{"Game"}, {"missing"}};
    Packing::Files files = {{"Game.dll", Module("2")}};
    // Adds ten supplements named a to j, each a one-character file. With "missing" and the module
    // Game the list has 12 entries.
    for (char name = 'a'; name < 'a' + 10; ++name)
        files[list.m_PatchAOTAssemblies.emplace_back(1, name) + ".dll"] = {name};
    files["Modules.json"] = list.ToJson();
    Packing::WriteRawFiles(Hosted / "c/0", "HotfixPackage", "2", files, Key);
    ASSERT_TRUE(Start());
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("location is invalid"), "加载补充元数据文件：missing.dll 出错！"));

    HotfixManager& scripts = *App::Hotfix();
    // Eleven of the twelve entries load: the ten supplements and Game. The missing one is logged
    // and skipped, and does not count as progress.
    EXPECT_FLOAT_EQ(scripts.Progress(), 11.0f / 12);
    EXPECT_THAT(scripts.GetTypes(), ElementsAre(scripts.GetType("Base"), scripts.GetType("Main")));
    const auto counter = std::make_shared<Counter>(Counter{4});
    // Main inherits Add from Base, and the counter starts at 4, so adding 3 returns 7.
    EXPECT_EQ(std::any_cast<int>(scripts.Invoke("Main", "Add", counter, std::array{std::any(3)})), 7);
    EXPECT_FALSE(scripts.Invoke("Main", "Absent").has_value());
    // The argument is a C string where Add takes an int. The call yields no value and logs one
    // error, while the absent method before it yields none without logging.
    EXPECT_FALSE(scripts.Invoke("Main", "Add", counter, std::array{std::any("3")}).has_value());
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("InvalidCastException")));

    SkipHotfixAssembly linked(scripts);
    Await(linked.LoadAsync());
    EXPECT_NE(linked.GetType("Main"), nullptr);
}

TEST_F(Boot, ShowsTheDownloadsSpeedAndMovesTheBarOnlyForwards)
{
    // The stalled reply holds the boot in its download step, which keeps the loading screen alive
    // for the direct calls further down.
    Host.Answer(".raw", {200, Module("2"), WebReply::Fault::Stall});
    Launch(Packaged.Path());
    const auto showsSpeed = testing::Matches(MatchesRegex("正在下载资源: 0 ?%      [0-9]+\\.[0-9]{2} [KM]B/s "));
    StepUntil([&] { return Shown().starts_with("正在下载资源"); }, 0);
    StepUntil([&] { return showsSpeed(Shown()); }, 0);

    Loading& loading = CanvasTest::Get<Loading>("Loading");
    const auto widthAfter = [&](int frames) {
        Step(frames, 0.1f);
        return CanvasTest::Get<RectTransform>("Fill").Size().x;
    };
    loading.SetTarget(0.3f, static_cast<AppStep>(13));
    loading.SetProgress(0);
    // The fill is 1000 wide, so 130 is the same 13 percent that the label shows; after 20 more
    // frames the bar rests at the target of 0.3, which is 300.
    EXPECT_NEAR(widthAfter(1), 130, 0.1);
    EXPECT_THAT(Shown(), MatchesRegex("Missing Tips: 13 ?%  "));
    EXPECT_NEAR(widthAfter(20), 300, 0.1);
    loading.SetProgress(0.5f);
    EXPECT_NEAR(widthAfter(1), 305, 0.1);
    // A target below the current position must not pull the bar back, so the width stays at 305.
    loading.SetTarget(-1, AppStep::Error);
    EXPECT_NEAR(widthAfter(1), 305, 0.1);
}

TEST_F(Boot, FinishesAfterAKillWithoutFetchingCompleteFilesTwice)
{
    // The test starts itself as the process to be killed.
    if (const char* packaged = std::getenv("TQ_VICTIM_PACKAGED"))
    {
        // The child uses the parent's data folder, passed in TMPDIR, and the parent's package,
        // whose configuration points to the parent's server. Its own fixture folders play no part.
        Application::Settings().DataFolder = std::getenv("TMPDIR");
        Launch(packaged);
        Finish();
        return;
    }

    Host.Answer(".raw", {200, Module("2"), WebReply::Fault::Stall});
    const auto& self = *testing::UnitTest::GetInstance()->current_test_info();
    Lines words = {"/proc/self/exe", Format("--gtest_filter={0}.{1}", self.test_suite_name(), self.name()),
                   "TQ_VICTIM_PACKAGED=" + Packaged.Path().string(), "TMPDIR=" + Folder().Path().string()};
    // The process call wants mutable, null-terminated arrays of pointers, which point into words,
    // so words has to stay unchanged until the call returns. The child gets just the two listed
    // variables and inherits no others.
    char* const arguments[] = {words[0].data(), words[1].data(), nullptr};
    char* const environment[] = {words[2].data(), words[3].data(), nullptr};
    pid_t victim = 0;
    ASSERT_EQ(posix_spawn(&victim, arguments[0], nullptr, nullptr, arguments, environment), 0);

    const Path draft =
        Folder() / "Assets/HotfixPackage" / (Digest::Of(DigestKind::Sha256, AsBytes(Module("2"))).ToHex() + ".part");
    {
        // Kills and reaps the child at the end of this block, even when the wait ends early. The
        // child is therefore gone before the folder is inspected and before the next start uses
        // it.
        const ScopeExit end([victim] {
            kill(victim, SIGKILL);
            waitpid(victim, nullptr, 0);
        });
        StepUntil([&] { return std::filesystem::exists(draft); });
    }
    ASSERT_TRUE(std::filesystem::exists(draft));

    Host.ForgetAnswers();
    ASSERT_TRUE(Start());
    EXPECT_EQ(s_Calls.back(), "AfterEnter 2");
    // The victim had already completed the bundle, so it was fetched once in total. The module was
    // requested twice: once by the victim, stalled, and once to completion after the kill.
    EXPECT_EQ(Host.CountRequests(".bundle"), 1);
    EXPECT_EQ(Host.CountRequests(".raw"), 2);
    EXPECT_FALSE(std::filesystem::exists(draft));
}

// Each updatable manager's tick is heard through something that only that tick runs, so that the notes of one frame
// are the order in which the ticks ran.

Lines s_Ticks;

// A manager heard several times in a row is noted once. After a frame mark the last note is a
// different one, so the same manager is noted again in the next frame.
void Note(const char* manager)
{
    if (s_Ticks.empty() || s_Ticks.back() != manager)
        s_Ticks.emplace_back(manager);
}

/// A node that the tick of the red dots recomputes once a frame, because the update tick, which runs before it,
/// marks it dirty.
struct NotingDot final : Reddot::ReddotBase
{
    void Check(bool& /*value*/, std::int32_t& /*count*/) override { Note("Reddot"); }
};

struct NotingUpdate final : Update::IUpdate
{
    [[nodiscard]] std::int32_t FrameRate() const override { return 1000; }

    void Update(float /*deltaTime*/) override
    {
        Note("Update");
        Dot->SetDirty();
    }

    // Must be set before the handle is registered, because Update dereferences it without a check.
    std::shared_ptr<NotingDot> Dot;
};

struct Actor final : Flow::IActorBase
{
    void Enable(std::int64_t /*proxyId*/) override {}
    void Disable(std::int64_t /*proxyId*/) override {}
};

struct NotingAction final : Flow::ActionBase<Actor>
{
    bool OnUpdate(float /*deltaTime*/) override
    {
        // Returning false below leaves the action unfinished, so it is updated again in the next
        // frame and keeps giving notes.
        Note("Flow");
        return false;
    }
};

struct Endless final : Flow::SequenceBase
{
    std::vector<std::shared_ptr<Flow::IActionBase>> CreateActions() override
    {
        return {std::make_shared<NotingAction>()};
    }
};

/// The network tick's client. Each of its ticks also starts a sound of a millisecond, whose completion the audio tick
/// reports two ticks later: so from the third frame on, every frame has an audio note.
struct NotingClient final : Net::SimulatorClient
{
    NotingClient() : SimulatorClient(TypeOf<NotingClient>()) {}

    void Update() override
    {
        Note("Network");
        OnCompleted(DOUIAudio(Clip, 1), [] { Note("Audio"); });
    }

    void SetCallback(Action<std::int32_t>, Action<Net::ErrorCode>) override {}
    void Dispose() override {}
    void SetMaskHandle(std::shared_ptr<Net::IMaskable>) override {}
    void ConfigDebugMode(bool) override {}
    void Reconnect() override {}
    bool Connect(Bytes, std::int64_t) override { return false; }
    void AddRequestQueue(std::shared_ptr<const Net::Message>) override {}
    void AddRequestQueue(std::shared_ptr<const Net::Message>, const Net::Message&,
                         TqGame::Net::ResponseCallback) override
    {
    }
    TqGame::Net::Events& ListenersFor(const Net::Message&) override { return Listeners; }

    TqGame::Net::Events Listeners;
    std::shared_ptr<AudioClip> Clip = MakeClip();

    static std::shared_ptr<AudioClip> MakeClip()
    {
        // The first argument is the length in seconds, a single millisecond, so each sound is over
        // by the following ticks.
        const std::string file = WavOfLevel(0.001f, 0.5f);
        const std::span<const std::byte> bytes = AsBytes(file);
        return std::make_shared<AudioClip>(Bytes(bytes.begin(), bytes.end()));
    }
};

/// The notes of each frame, in order.
std::vector<Lines> Frames(const Lines& notes)
{
    // Starts with one open list, and each "|" opens another. The notes Audio, "|", Update, "|"
    // give three lists, the last of them empty; dropping it leaves two frames. Notes behind the
    // final mark are dropped with it, and no notes give no frames.
    std::vector<Lines> frames(1);
    for (const std::string& note : notes)
    {
        if (note == "|")
            frames.emplace_back();
        else
            frames.back().push_back(note);
    }
    frames.pop_back();
    return frames;
}

TEST_F(Boot, TicksTheUpdatableManagersInStartOrderAndTheNetworkLastAgainAfterARestart)
{
    // The event log fails every upload until the hooks are in place; then it drains its queue, and the next tick of
    // the SDK manager reads back a stored page, which is broken and says so.
    Host.Answer("/log", WebReply{.Status = 503});
    Cookie::SetPublic("log_cache_index_0", "not a page");
    ASSERT_TRUE(Start());

    const auto dot = App::Reddot()->AddReddot(std::make_shared<NotingDot>());
    NotingUpdate updating;
    updating.Dot = dot;
    App::UpdateM()->RegisterHandle(updating);
    App::Flow()->DoAction(App::Flow()->CreateAgent(std::make_shared<Actor>()), std::make_shared<Endless>());
    App::Audio()->SetConfig({[](Audio::AudioChannelType) {
        const Handle<SceneObject> source = SceneObject::Create("Source");
        // The source has to survive the scene change of the game restart further down.
        source->KeepAcrossScenes();
        return source->AddComponent<AudioSource>();
    }});
    // Has to be in place before the network manager is initialized. The scope guard takes it out
    // again even if an assertion ends the test early, so it does not reach later tests.
    AppConfig::SetLocalSimulatorClient(std::make_shared<NotingClient>());
    const ScopeExit forget([] { AppConfig::SetLocalSimulatorClient(nullptr); });
    App::Network()->Initialize({});

    // A mark after each frame's ticks.
    const auto mark = [] {
        // Skips the mark while nothing has been noted, which avoids an empty first frame.
        if (!s_Ticks.empty())
            s_Ticks.emplace_back("|");
    };
    const auto play = [&](int frames) {
        s_Ticks.clear();
        for (int frame = 0; frame < frames; ++frame)
        {
            Step();
            mark();
        }
        return Frames(s_Ticks);
    };
    const Lines everyTick = {"Audio", "Update", "Flow", "Reddot", "Network"};
    // Only the last frame is compared, because the audio notes are missing from the first two.
    EXPECT_THAT(play(4).back(), ElementsAreArray(everyTick));

    bool sdkTicked = false;
    // The SDK manager is heard through the message about the broken page, and the note lands at
    // the moment it is logged, which places that tick among the others.
    const auto hear = Log::Received().Add([&](const LogEntry& entry) {
        if (entry.Message.find("log_cache_index_0") == std::string::npos)
            return;
        Note("SDK");
        sdkTicked = true;
    });
    // The handler refers to local variables of this test, so it has to be removed before they go
    // out of scope.
    const ScopeExit deaf([&] { Log::Received().Remove(hear); });
    Host.Answer("/log", WebReply());
    s_Ticks.clear();
    StepUntil([&] {
        // Marking before the result is returned closes the frame in which the SDK manager was
        // heard; without that mark Frames would drop it.
        mark();
        return sdkTicked;
    });
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("is unreadable")));
    const std::vector<Lines> frames = Frames(s_Ticks);
    ASSERT_THAT(frames, Not(IsEmpty()));
    EXPECT_THAT(frames.back(), ElementsAre("Audio", "SDK", "Update", "Flow", "Reddot", "Network"));
    EXPECT_THAT(std::span(frames).first(frames.size() - 1), Each(ElementsAreArray(everyTick)));

    // The game managers stop and start again, and the network manager joins the tick at the end once more.
    App::RestartGame();
    StepUntil([] { return s_Calls.size() == 6; });
    // Three frames are the fewest that give the last one an audio note.
    EXPECT_THAT(play(3).back(), ElementsAreArray(everyTick));
    App::Audio()->SetConfig({});
}

} // namespace
