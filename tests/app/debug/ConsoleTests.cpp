#include "app/debug/DebugPanel.h"
#include "app/debug/Debugger.h"
#include "app/debug/DebuggerInfo.h"
#include "app/debug/DebuggerProfiler.h"
#include "app/debug/LogDebuggerItem.h"
#include "app/debug/LogViewer.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Time.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/Texture.h"
#include "engine/gui/Gui.h"
#include "engine/input/Input.h"
#include "engine/io/File.h"
#include "engine/platform/SystemInfo.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/EngineTest.h"

#include <thread>

namespace Testing
{
namespace
{

using namespace Engine;
using namespace TqGame::AOT::Debugger;

/// A console on a screen of its own, drawn off-screen, with every line of the log let through.
class ConsoleTest : public EngineTest
{
public:
    explicit ConsoleTest(Int2 screen = {1280, 720}) : EngineTest(Display::Offscreen, screen)
    {
        Log::SetFilter(LogType::Log);
        m_Object = SceneObject::Create("Console");
        m_Console = m_Object->AddComponent<Debugger>();
        Step(2);
    }

    Debugger& Console() { return *m_Console; }
    DebugGroupItem& Root() { return *Console().Root(); }
    LogDebuggerItem& LogPage() { return dynamic_cast<LogDebuggerItem&>(*Root().Find("Log")); }

    /// Clicks the GUI's control that shows `text`, and draws what follows.
    void Click(std::string_view text)
    {
        const std::optional<Rect> control = Gui::FindControl(text);
        ASSERT_TRUE(control) << text;
        Input::InjectClick(control->Center());
        Step(3);
    }

    void Open()
    {
        Click(Format("Fps:{0}", Console().ShownFrameRate()));
        ASSERT_TRUE(Console().Opened());
    }

    /// Turns the mouse wheel near the lower edge of the opened console, a step a frame, until the control that shows
    /// `text` can be pressed where it is drawn, or for a label, until it lies above the scroll bars along that edge.
    /// False when no turning brings it there.
    [[nodiscard]] bool Reach(std::string_view text, bool pressed = true)
    {
        const float scrollBars = 12 * Debugger::Scale();
        for (int turn = 0; turn < 100; ++turn)
        {
            const std::optional<Rect> control = Gui::FindControl(text);
            if (control && (pressed ? Gui::Covers(control->Center()) : control->Min.y >= LowerEdge().y + scrollBars))
                return true;
            Input::Inject(MouseMoved{LowerEdge()});
            Input::Inject(WheelTurned{{0, -1}});
            Step();
        }
        Picture(Format("{0}x{1}-unreached-{2}", Screen::Width(), Screen::Height(), text));
        return false;
    }

    /// Scrolls the view at the opened console's lower edge sideways by `turns` of the wheel, to the left for more.
    void ScrollSideways(float turns)
    {
        Input::Inject(MouseMoved{LowerEdge()});
        Input::Inject(WheelTurned{{turns, 0}});
        Step(2);
    }

    /// A point just above the opened console's lower edge, in the middle, in screen pixels.
    [[nodiscard]] static Vector2 LowerEdge()
    {
        const Rect bounds = Debugger::NormalBounds();
        const float scale = Debugger::Scale();
        return {(bounds.Min.x + bounds.Size.x / 2) * scale,
                static_cast<float>(Screen::Height()) - bounds.Max().y * scale + 10};
    }

    /// With TQ_CONSOLE_PICTURES naming a folder, writes what the screen shows there, to be looked at.
    static void Picture(std::string name)
    {
        const char* folder = std::getenv("TQ_CONSOLE_PICTURES");
        if (!folder)
            return;
        std::ranges::replace(name, '/', '-');
        File::WriteAtomically(std::filesystem::path(folder) / (name + ".png"), Graphics::Screenshot().EncodePng());
    }

private:
    Handle<SceneObject> m_Object;
    Handle<Debugger> m_Console;
};

/// A page that does something to the console while it is drawn.
class MeddlingPage final : public BaseDebuggerDrawItem
{
public:
    explicit MeddlingPage(Delegate<void()> meddle) : m_Meddle(std::move(meddle)) {}

    void Draw() override
    {
        ++Draws;
        m_Meddle();
    }
    void Enter() override { ++Enters; }
    void Exit() override { ++Exits; }

    int Draws = 0;
    int Enters = 0;
    int Exits = 0;

private:
    Delegate<void()> m_Meddle;
};

TEST(ConsoleLayout, FollowsTheScreensShape)
{
    struct Case
    {
        Int2 Screen;
        Rect Normal;
        float Scale;
    };
    const Case cases[] = {
        {{1920, 1080}, {{5, 5}, {630, 350}}, 3},
        {{720, 1280}, {{5, 5}, {350, 630}}, 2},
        // A screen that has no room for the window keeps it on the screen.
        {{300, 200}, {{5, 5}, {290, 190}}, 1},
        {{200, 200}, {{5, 5}, {190, 190}}, 1},
        {{600, 600}, {{5, 5}, {350, 350}}, 600.0f / 360},
    };
    for (const Case& c : cases)
    {
        Screen::SetSize(c.Screen);
        Debugger::ResetLayout();
        EXPECT_EQ(Debugger::NormalBounds(), c.Normal) << c.Screen.x;
        EXPECT_EQ(Debugger::Scale(), c.Scale) << c.Screen.x;
        EXPECT_EQ(Debugger::MiniBounds(), (Rect{{5, 5}, {100, 60}}));
    }
}

TEST_F(ConsoleTest, BuildsThePageTree)
{
    for (const char* tab : {"Log", "Info", "Setting", "Profiler"})
        EXPECT_TRUE(Root().Find(tab)) << tab;
    const auto& info = dynamic_cast<DebugGroupItem&>(*Root().Find("Info"));
    EXPECT_EQ(info.Count(), 6);
    const auto& memory =
        dynamic_cast<DebugGroupItem&>(*dynamic_cast<DebugGroupItem&>(*Root().Find("Profiler")).Find("Memory"));
    EXPECT_EQ(memory.Count(), 11);
    EXPECT_TRUE(memory.Find("ScriptableObject"));
}

TEST_F(ConsoleTest, CountsFramesInRealTimeAndShowsThemOnlyAfterAFullSecond)
{
    // The console's own 10x button must not make the count read a tenth.
    Time::SetScale(10);
    Step(30);
    EXPECT_EQ(Console().ShownFrameRate(), 60);
    Step(40);
    EXPECT_EQ(Console().ShownFrameRate(), 60);
    Step(60, 1.0f / 30);
    EXPECT_EQ(Console().ShownFrameRate(), 30);
}

TEST_F(ConsoleTest, OpensOnTheLogTabAndCollapsesAgain)
{
    Open();
    EXPECT_EQ(Root().SelectedIndex(), 0);
    EXPECT_TRUE(Gui::FindControl("Clear"));
    Click("Info");
    EXPECT_TRUE(Gui::FindControl("System Information"));
    Click(Format("Fps:{0}", Console().ShownFrameRate()));
    EXPECT_FALSE(Console().Opened());
    Open();
    EXPECT_TRUE(Gui::FindControl("Clear")) << "opening selects the first tab again";
}

TEST_F(ConsoleTest, KeepsWhereTheWindowWasDraggedToAcrossCollapsing)
{
    Open();
    const Rect before = Debugger::NormalBounds();
    const float height = static_cast<float>(Screen::Height());
    // The title bar is 25 points high: press 10 points down, move 20 points right and 30 down, at scale 2.
    const Vector2 start(600, height - 20);
    Input::Inject(MouseMoved{start});
    Input::Inject(MouseButtonChanged{MouseButton::Left, true});
    Step();
    Input::Inject(MouseMoved{start + Vector2(40, -60)});
    Step();
    Input::Inject(MouseButtonChanged{MouseButton::Left, false});
    Step(2);
    EXPECT_EQ(Debugger::NormalBounds().Min, before.Min + Vector2(20, 30));
    Click(Format("Fps:{0}", Console().ShownFrameRate()));
    EXPECT_EQ(Debugger::MiniBounds().Min, Vector2(5, 5)) << "the collapsed window has bounds of its own";
    Open();
    EXPECT_EQ(Debugger::NormalBounds().Min, before.Min + Vector2(20, 30));
}

TEST_F(ConsoleTest, ListsLinesAsTheyStandAndCountsThemByType)
{
    Open();
    Log::Info("100% of the ## marks {0} stay");
    Log::Warning("A warning");
    Log::Write(LogType::Assert, "An assertion");
    Log::Write(LogType::Exception, "An exception");
    Step(3);
    EXPECT_TRUE(Gui::FindControl("100% of the ## marks {0} stay"));
    EXPECT_EQ(LogPage().InfoCount(), 1u);
    EXPECT_EQ(LogPage().WarningCount(), 1u);
    EXPECT_EQ(LogPage().ErrorCount(), 1u) << "an assertion counts as an error, an exception as nothing";
    std::ignore = TakeErrors();

    // With every filter off, only the exception is listed.
    Click("Info(1)");
    Click("Warning(1)");
    Click("Error(1)");
    EXPECT_FALSE(Gui::FindControl("A warning"));
    EXPECT_FALSE(Gui::FindControl("An assertion"));
    EXPECT_TRUE(Gui::FindControl("An exception"));
    EXPECT_EQ(LogPage().ErrorCount(), 1u);
}

TEST(LogPage, ColoursAMessageByItsType)
{
    struct Case
    {
        LogType Type;
        const char* Shown;
    };
    const Case cases[] = {
        {LogType::Error, "<color=Red>M</color>"},      {LogType::Exception, "<color=Red>M</color>"},
        {LogType::Assert, "<color=White>M</color>"},   {LogType::Log, "<color=White>M</color>"},
        {LogType::Warning, "<color=Yellow>M</color>"}, {static_cast<LogType>(9), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LogDebuggerItem::GetLogMsg({"M", "", c.Type, {}}), c.Shown);
}

TEST_F(ConsoleTest, CopiesTheSelectedLineWithItsStackTrace)
{
    Open();
    Log::Error("The wall fell");
    Step(3);
    std::ignore = TakeErrors();
    Click("The wall fell");
    ASSERT_TRUE(LogPage().Selected());
    const std::string trace = LogPage().Selected()->StackTrace;
    Click("Copy");
    EXPECT_EQ(Input::Clipboard(), "The wall fell\n" + trace + "\n");

    // A second click on the selected line clears the selection.
    Click("The wall fell");
    EXPECT_FALSE(LogPage().Selected());
}

TEST_F(ConsoleTest, ClearWithALineSelectedDropsTheSelection)
{
    Open();
    Log::Info("First");
    Log::Info("Second");
    Step(3);
    Click("Second");
    ASSERT_TRUE(LogPage().Selected());
    Click("Clear");
    EXPECT_TRUE(LogPage().Logs().empty());
    EXPECT_FALSE(LogPage().Selected());
    EXPECT_EQ(LogPage().InfoCount(), 0u);
    EXPECT_FALSE(Gui::FindControl("Copy"));
}

TEST_F(ConsoleTest, HidingTheSelectedLinesTypeDropsTheSelection)
{
    Open();
    Log::Warning("Fog");
    Step(3);
    Click("Fog");
    ASSERT_TRUE(LogPage().Selected());
    Click("Warning(1)");
    EXPECT_FALSE(LogPage().Selected());
}

TEST_F(ConsoleTest, TakesLinesLoggedWhileItDraws)
{
    int lines = 0;
    Root().Register("Chatty", std::make_shared<MeddlingPage>([&] { Log::Info("Drawn {0}", ++lines); }));
    Open();
    Click("Chatty");
    Step(5);
    Click("Log");
    Step(2);
    EXPECT_GE(LogPage().Logs().size(), 5u);
    EXPECT_TRUE(Gui::FindControl(Format("Drawn {0}", lines)));
}

TEST_F(ConsoleTest, TakesLinesFromAWorkerThreadInTheNextFrame)
{
    Open();
    std::thread worker([] {
        for (int i = 0; i < 200; ++i)
            Log::Info("From a worker {0}", i);
    });
    while (LogPage().Logs().size() < 200)
        Step();
    worker.join();
    Step(2);
    EXPECT_EQ(LogPage().Logs().back()->Message, "From a worker 199");
    EXPECT_EQ(LogPage().InfoCount(), 200u);
}

TEST_F(ConsoleTest, SurvivesAPageThatUnregistersItselfWhileItDraws)
{
    std::shared_ptr<MeddlingPage> page;
    page = std::make_shared<MeddlingPage>([&] { Root().UnRegister("Tools/Gone"); });
    Root().Register("Tools/Gone", page);
    Open();
    Click("Tools");
    EXPECT_EQ(page->Draws, 1);
    EXPECT_FALSE(Root().Find("Tools")) << "the group went with its last page";
    Step(3);
    EXPECT_EQ(page->Draws, 1);
    EXPECT_EQ(Root().SelectedIndex(), 3) << "the console is back on a tab it has";
    EXPECT_TRUE(Gui::FindControl("Memory"));
}

TEST_F(ConsoleTest, APageThatBecomesAGroupWhileShownIsEnteredOnce)
{
    const auto page = std::make_shared<MeddlingPage>([] {});
    Root().Register("Tools", page);
    Open();
    Click("Tools");
    ASSERT_EQ(page->Enters, 1);
    Root().Register("Tools/More", std::make_shared<MeddlingPage>([] {}));
    Step(3);
    EXPECT_EQ(page->Enters, 1) << "it never left";
    EXPECT_EQ(page->Exits, 0);
    EXPECT_GT(page->Draws, 3) << "and is still the one shown";
}

TEST_F(ConsoleTest, KeepsTheSelectedTabWithinAGroupThatShrank)
{
    auto& info = dynamic_cast<DebugGroupItem&>(*Root().Find("Info"));
    Open();
    Click("Info");
    Click("Other");
    EXPECT_EQ(info.SelectedIndex(), 5);
    for (const char* page : {"Other", "Input", "Graphics", "Screen", "Environment"})
        info.UnRegister(page);
    Step(2);
    EXPECT_EQ(info.SelectedIndex(), 0);
    EXPECT_TRUE(Gui::FindControl("System Information"));
    info.UnRegister("System");
    EXPECT_TRUE(Root().Find("Info")) << "unregistering from the group itself leaves it in its parent";
    Step(2);
    EXPECT_FALSE(Gui::FindControl("System Information")) << "an empty group draws no page";
}

TEST_F(ConsoleTest, InformationRowsShowWhatTheSystemTellsOrOneWordForNothing)
{
    using Info = DebuggerInfo;
    const std::string unavailable(Platform::k_Unavailable);
    const auto row = [](std::string_view heading, std::string_view label) {
        return Info::RowValue(heading, label).value_or("no such row");
    };
    EXPECT_EQ(row("<b>System Information</b>", "Device Unique ID:"), unavailable);
    for (const char* label : {"Device Name:", "Device Model:"})
        EXPECT_NE(row("<b>System Information</b>", label), "Unknown") << label;
    EXPECT_NE(row("<b>System Information</b>", "Processor Frequency:"), "0 MHz");
    EXPECT_EQ(row("<b>Environment Information</b>", "Platform:"), Platform::OperatingSystemFamily());
    EXPECT_THAT(row("<b>Environment Information</b>", "Internet Reachability:"),
                AnyOf("NotReachable", "MobileData", "LocalNetwork"));
    // The off-screen window is a window as any other.
    EXPECT_EQ(row("<b>Screen Information</b>", "Is Full Screen"), "False");
    EXPECT_EQ(row("<b>Screen Information</b>", "Full Screen Mode"), "Windowed");
    EXPECT_EQ(row("<b>Screen Information</b>", "Cursor Lock State"), "None");
    EXPECT_THAT(row("<b>Screen Information</b>", "Cursor Visible"), AnyOf("True", "False"));
    EXPECT_THAT(row("<b>Screen Information</b>", "Screen Orientation"),
                AnyOf("Landscape", "LandscapeFlipped", "Portrait", "PortraitFlipped", unavailable));
    for (const auto& [heading, label] : {std::pair{"<b>Screen Information</b>", "Screen DPI"},
                                         std::pair{"<b>Graphics Information</b>", "Memory Size:"}})
        EXPECT_THAT(row(heading, label), Not(StartsWith("0"))) << label << ": nothing known is not nothing there";
    EXPECT_EQ(Info::RowValue("<b>Screen Information</b>", "Screen Colour"), std::nullopt);
    EXPECT_THAT(row("<b>Screen Information</b>", "Support Resolutions"), Not(HasSubstr("0 x 0")));
    if (row("<b>System Information</b>", "Battery Level:") == unavailable)
    {
        EXPECT_EQ(row("<b>System Information</b>", "Battery Status:"), unavailable) << "no battery has no status";
    }

    // The silent output that stands in for a missing sound device is no sound device.
    EXPECT_EQ(row("<b>System Information</b>", "Supports Audio:"), AudioMixer::HasDevice() ? "True" : "False");

    // A key without a name of its own is a key too.
    EXPECT_EQ(row("<b>Input Summary Information</b>", "Any Key:"), "False");
    Input::Inject(KeyChanged{Key::Other, true});
    Step();
    EXPECT_EQ(row("<b>Input Summary Information</b>", "Any Key:"), "True");
    Input::Inject(KeyChanged{Key::Other, false});
    Step();
}

TEST_F(ConsoleTest, AMemoryListDrawsItsFirstThreeHundredSamples)
{
    auto page = std::make_shared<DebuggerProfiler::MemoryInfoItem<Texture>>("Texture");
    std::vector<DebuggerProfiler::MemoryListItem::Sample> samples;
    for (int i = 0; i < 500; ++i)
        samples.push_back({Format("Sample {0}", i), "Texture", 1000 - i});
    page->SetSamples(std::move(samples));
    Root().Register("Big", page);
    Open();
    Click("Big");
    Input::Inject(MouseMoved{{640, 200}});
    Input::Inject(WheelTurned{{0, -100000}});
    Step(3);
    EXPECT_TRUE(Gui::FindControl("Sample 299")) << "scrolled to the end of the list";
    EXPECT_FALSE(Gui::FindControl("Sample 300"));
}

TEST_F(ConsoleTest, SettingsChangeTheWindowAndTheClock)
{
    Open();
    Click("Setting");
    const float width = Debugger::NormalBounds().Size.x;
    const std::optional<Rect> minus = Gui::FindControl("-");
    ASSERT_TRUE(minus);
    Input::Inject(MouseMoved{minus->Center()});
    Input::Inject(MouseButtonChanged{MouseButton::Left, true});
    Step(5);
    Input::Inject(MouseButtonChanged{MouseButton::Left, false});
    Step(2);
    EXPECT_LT(Debugger::NormalBounds().Size.x, width) << "holding '-' shrinks the window a point per pass";
    EXPECT_GE(Debugger::NormalBounds().Size.x, width - 6);

    Click("5.0x");
    Step();
    EXPECT_EQ(Time::Scale(), 5);
    Input::Inject(WheelTurned{{0, -30}});
    Step(3);
    Click("Reset Layout");
    EXPECT_EQ(Debugger::NormalBounds(), (Rect{{5, 5}, {630, 350}}));
    Time::SetScale(1);
}

TEST_F(ConsoleTest, ScaleTestButtonShrinksTheScalableBuffers)
{
    Open();
    Click("缩放测试");
    EXPECT_THAT(TakeErrors(), ElementsAre("0.1 | 0.1"));
}

TEST_F(ConsoleTest, DrawsWithItsOwnFontWhileOneIsSet)
{
    Debugger::font = (Folder() / "missing.ttf").string();
    Open();
    Step(3);
    Debugger::font.clear();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("missing.ttf"))) << "a font that cannot be read is told once";
    EXPECT_TRUE(Gui::FindControl("Clear")) << "and the built-in one stands in";
    EXPECT_EQ(Gui::FontFile(), "") << "the console's font is the GUI's only while it draws";
}

/// A console made on a screen wider than high, as a desktop window opens.
class ConsoleOnADesktop : public ConsoleTest
{
public:
    ConsoleOnADesktop() : ConsoleTest({1280, 1024}) {}
};

TEST_F(ConsoleOnADesktop, LaysItselfAndTheLogViewerOutAnewWhenTheScreenChangesSize)
{
    const Handle<LogViewer> viewer = SceneObject::Create("Log viewer")->AddComponent<LogViewer>();
    Step(2);
    Screen::SetSize({540, 960});
    Step(2);

    // As they would be, made at this size: the console in portrait, the log viewer along the bottom.
    EXPECT_EQ(Debugger::Scale(), 1.5f);
    EXPECT_EQ(Debugger::NormalBounds(), (Rect{{5, 5}, {350, 630}}));
    const std::optional<Rect> error = Gui::FindControl(Format("Error({0})", viewer->Page()->ErrorCount()));
    ASSERT_TRUE(error);
    EXPECT_LE(error->Max().x, 540);
    EXPECT_GE(error->Min.y, 0);
    EXPECT_LE(error->Max().y, 960 * 0.4f);
    viewer->Owner().Destroy();
    Step();
    Open();
    for (const char* tab : {"Log", "Setting", "Profiler"})
        EXPECT_LE(Gui::FindControl(tab).value_or(Rect{{1e6f, 0}, {}}).Max().x, 540) << tab;
    EXPECT_THAT(Gui::CutTexts(), IsEmpty());
}

/// The console and the GM panel on screens of several shapes, each at the scale its layout picks.
class ConsoleOnScreen : public ConsoleTest, public testing::WithParamInterface<Int2>
{
public:
    ConsoleOnScreen() : ConsoleTest(GetParam()) {}

    [[nodiscard]] static std::string Screen() { return Format("{0}x{1}", GetParam().x, GetParam().y); }

    using Columns = std::vector<std::optional<Rect>>;

    /// Where the headers of a table's columns were drawn, as it is scrolled sideways now; nothing for those not drawn.
    [[nodiscard]] static Columns HeadersOf(std::initializer_list<std::string_view> headers)
    {
        Columns found;
        for (const std::string_view header : headers)
            found.push_back(Gui::FindControl(header));
        return found;
    }

    /// Expects the cells of a table's row on one line, each starting where its header does, as the table was scrolled
    /// sideways when the headers were found: in each column whose header was drawn, of which there are at least two.
    /// The line is the given one, or else that of the first cell found.
    static void ExpectRow(const Columns& headers, const std::vector<std::string>& cells, std::optional<float>& line)
    {
        int columns = 0;
        auto header = headers.begin();
        for (const std::string& cell : cells)
        {
            const std::optional<Rect> column = *header++;
            if (!column)
                continue;
            const std::vector<Rect> drawn = Gui::FindControls(cell);
            const auto under = std::ranges::find_if(drawn, [&](const Rect& area) {
                return std::abs(area.Min.x - column->Min.x) < 0.5f && (!line || std::abs(area.Min.y - *line) < 0.5f);
            });
            ASSERT_NE(under, drawn.end()) << "\"" << cell << "\" under its header, on the line of the row";
            line = under->Min.y;
            ++columns;
        }
        EXPECT_GE(columns, 2);
    }

    /// Expects each row's cells on one line under its headers, with the table scrolled to either side, and no text
    /// cut. Each row is reached by its first cell.
    void ExpectTable(std::initializer_list<std::string_view> headers, const std::vector<std::vector<std::string>>& rows)
    {
        const Columns left = HeadersOf(headers);
        ScrollSideways(-1000);
        const Columns right = HeadersOf(headers);
        ScrollSideways(1000);
        for (const std::vector<std::string>& row : rows)
        {
            ASSERT_TRUE(Reach(row.front(), false));
            std::optional<float> line;
            ExpectRow(left, row, line);
            ScrollSideways(-1000);
            ExpectRow(right, row, line);
            ScrollSideways(1000);
            EXPECT_THAT(Gui::CutTexts(), IsEmpty()) << row.front();
        }
    }

    /// Visits every tab under `group`, whose first tab is shown, and expects each page's texts whole.
    void VisitAll(const DebugGroupItem& group, const std::string& path)
    {
        for (int index = 0; index < group.Count(); ++index)
        {
            const std::string& name = group.Names()[static_cast<std::size_t>(index)];
            // The first tab of a group is shown as it is entered.
            if (index > 0)
                Click(name);
            Step(2);
            const std::string at = path + "/" + name;
            EXPECT_THAT(Gui::CutTexts(), IsEmpty()) << at;
            Picture(Screen() + at);
            if (const auto inner = std::dynamic_pointer_cast<DebugGroupItem>(group.Find(name)))
                VisitAll(*inner, at);
        }
    }
};

TEST_P(ConsoleOnScreen, ShowsEveryLabelWhole)
{
    Step(2);
    EXPECT_THAT(Gui::CutTexts(), IsEmpty()) << "collapsed";
    Open();
    Log::Info("A line");
    VisitAll(Root(), "");

    // The GM panel, with more tabs than a row can hold on a narrow screen.
    Click(Format("Fps:{0}", Console().ShownFrameRate()));
    DebugPanel& panel = DebugPanel::Instance();
    for (const char* group : {"战斗 Battle", "Economy", "Heroes", "Tutorial", "网络 Network"})
        panel.Add(std::make_shared<ButtonHackerEntity>(group, Format("{0} command", group), Action<>()));
    Step(2);
    Click("GM");
    Step(2);
    EXPECT_THAT(Gui::CutTexts(), IsEmpty()) << "GM";
    Picture(Screen() + "-GM");
    EXPECT_TRUE(Gui::FindControl("网络 Network"));
}

TEST_P(ConsoleOnScreen, KeepsEachTableRowOnOneLineUnderItsHeaders)
{
    // Textures larger than any other, so that they come first, with names short and long.
    const std::pair<std::string, Int2> textures[] = {
        {"H", {1024, 1024}}, {"Banner of the northern keep at dusk, second variant", {1024, 512}}, {"se", {512, 512}}};
    std::vector<std::shared_ptr<Texture>> held;
    for (const auto& [name, size] : textures)
    {
        held.push_back(std::make_shared<Texture>(size));
        held.back()->SetName(name);
    }
    Open();
    Click("Profiler");
    Click("Memory");
    Click("Texture");
    ASSERT_TRUE(Reach("Take Sample for Texture"));
    Click("Take Sample for Texture");
    ASSERT_TRUE(Reach("<b>Texture Name</b>", false));
    Picture(Screen() + "-texture-sample");
    std::vector<std::vector<std::string>> rows;
    for (const auto& [name, size] : textures)
        rows.push_back({name, "Texture", DebuggerProfiler::GetSizeString(size.x * size.y * 4)});
    ExpectTable({"<b>Texture Name</b>", "<b>Type</b>", "<b>Size</b>"}, rows);

    // The memory summary, the second tab of that name.
    const std::vector<Rect> summaries = Gui::FindControls("Summary");
    ASSERT_EQ(summaries.size(), 2u);
    Input::InjectClick(summaries[1].Center());
    Step(3);
    ASSERT_TRUE(Reach("Take Sample"));
    Click("Take Sample");
    ASSERT_TRUE(Reach("<b>_count</b>", false));
    Picture(Screen() + "-summary-sample");
    const auto& summary = dynamic_cast<DebuggerProfiler::MemorySummaryItem&>(
        *dynamic_cast<DebugGroupItem&>(*dynamic_cast<DebugGroupItem&>(*Root().Find("Profiler")).Find("Memory"))
             .Find("Summary"));
    const DebuggerProfiler::MemorySummaryItem::Record& first = summary.Records().at(0);
    ExpectTable({"<b>Type</b>", "<b>_count</b>", "<b>Size</b>"},
                {{first.Name, Format("{0}", first.Count), DebuggerProfiler::GetSizeString(first.Size)}});
}

TEST_P(ConsoleOnScreen, ReachesTheLastControlsOfTheSettingsByScrolling)
{
    Open();
    Click("Setting");
    ASSERT_TRUE(Reach("Restart Game"));
    Picture(Screen() + "-setting-end");
    Debugger::SetMiniBounds({{50, 50}, {100, 60}});
    ASSERT_TRUE(Reach("Reset Layout"));
    Click("Reset Layout");
    EXPECT_EQ(Debugger::MiniBounds().Min, Vector2(5, 5));
}

INSTANTIATE_TEST_SUITE_P(Screens, ConsoleOnScreen,
                         testing::Values(Int2(540, 960), Int2(600, 600), Int2(320, 240), Int2(1280, 500),
                                         Int2(1280, 720)),
                         [](const testing::TestParamInfo<Int2>& info) {
                             return Format("{0}x{1}", info.param.x, info.param.y);
                         });

TEST(Gui, RefusesControlsOutsideAPass)
{
    EXPECT_THROW(Gui::Label("Nowhere"), InvalidOperationException);
    Rect bounds{};
    EXPECT_THROW(Gui::BeginWindow(1, bounds, "Nowhere"), InvalidOperationException);
    EXPECT_FALSE(Gui::FindControl("Nowhere"));
}

} // namespace
} // namespace Testing
