/*
 * Drives the debug console as a user would, by clicking controls found by the text they show, and
 * checks its state and takes pictures on the way. Console hides the game's interface, opens the
 * console, goes through the log, information and memory pages, collapses it and runs a command,
 * then puts everything back. ClickGui finds only what is on the screen, so the order of the clicks
 * matters: each helper starts from the page where the one before it stopped. What the pictures
 * cannot prove is read from the pages themselves through PageAt.
 */
#include "app/debug/DebugPanel.h"
#include "app/debug/Debugger.h"
#include "app/debug/DebuggerProfiler.h"
#include "app/debug/LogDebuggerItem.h"
#include "engine/core/Text.h"
#include "engine/graphics/Texture.h"
#include "engine/gui/Gui.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "sample/tour/Chapters.h"

namespace Sample
{
namespace
{

using namespace Engine;
using namespace TqGame::AOT::Debugger;

/// Clicks the control of the GUI that shows `text`, and lets the GUI draw what follows: a press, a release, a pass that
/// draws the result, one that has the glyphs it asked for, and one in which the scroll bars have settled.
void ClickGui(Tour& tour, std::string_view text)
{
    const std::optional<Rect> control = Gui::FindControl(text);
    Tour::Expect(control.has_value(), Format("\"{0}\" in the GUI to click", text));
    Input::InjectClick(control->Center());
    for (int frame = 0; frame < 5; ++frame)
        tour.Step();
}

/// Opens the tabs of a path one by one and takes a picture of the page.
void Visit(Tour& tour, std::initializer_list<std::string_view> tabs, const std::string& picture)
{
    // A tab can be found only after the one above it has been opened, so the names go from the
    // outermost inward.
    for (const std::string_view tab : tabs)
        ClickGui(tour, tab);
    tour.Picture(picture);
}

Debugger& Console()
{
    return Deref(Debugger::Instance().Get(), "console");
}

template <typename Page>
Page& PageAt(std::initializer_list<std::string> path)
{
    // Goes down from the root one name at a time: {"Profiler", "Memory", "Texture"} passes through
    // two groups to a page. Everything before the last name must be a group, and the last must be
    // of the type asked for. The reference returned does not keep the page alive.
    std::shared_ptr<IDebuggerDrawItem> item = Console().Root();
    for (const std::string& name : path)
        item = Deref(std::dynamic_pointer_cast<DebugGroupItem>(item), "a group").Find(name);
    return Deref(std::dynamic_pointer_cast<Page>(item).get(), "a page");
}

void ReadTheLog(Tour& tour)
{
    Log::Info("A line with 100% of its ## marks, and 中文 glyphs");
    Log::Warning("The fog thickens over the wall");
    Log::Info("Supplies reached the second camp");
    for (int frame = 0; frame < 3; ++frame)
        tour.Step();
    tour.Picture("console-log");

    // Hiding the information lines leaves the warning.
    const auto& log = PageAt<LogDebuggerItem>({"Log"});
    // The button's label holds the count, such as "Info(2)", so it is built afresh at each click.
    // An older count would no longer be found once another line was logged.
    ClickGui(tour, Format("Info({0})", log.InfoCount()));
    tour.Picture("console-log-filtered");
    ClickGui(tour, "The fog thickens over the wall");
    // Tests that something is selected before reading its message.
    Tour::Expect(log.Selected() && log.Selected()->Message == "The fog thickens over the wall", "the warning selected");
    ClickGui(tour, "Copy");
    // Copying gives the message and the stack trace, each followed by a line break.
    Tour::Expect(Input::Clipboard() == "The fog thickens over the wall\n" + log.Selected()->StackTrace + "\n",
                 "the warning on the clipboard");
    tour.Picture("console-log-copied");
    // A second click on the same button brings the information lines back.
    ClickGui(tour, Format("Info({0})", log.InfoCount()));
}

void VisitTheInformation(Tour& tour)
{
    // Each visit goes on from where the last one left the console, so the tabs above a page are
    // not clicked again.
    Visit(tour, {"Info"}, "console-system");
    Visit(tour, {"Environment"}, "console-environment");
    Visit(tour, {"Screen"}, "console-screen");
    Visit(tour, {"Graphics"}, "console-graphics");
    Visit(tour, {"Input"}, "console-input");
    Visit(tour, {"Other"}, "console-other");
    Visit(tour, {"Setting"}, "console-setting");
}

void VisitTheMemory(Tour& tour)
{
    Visit(tour, {"Profiler"}, "console-profiler");
    Visit(tour, {"Memory"}, "console-memory");
    ClickGui(tour, "Take Sample");
    tour.Picture("console-memory-sampled");

    // Two textures alike in name, class and size: the second is a possible duplicate.
    const auto first = std::make_shared<Texture>(Int2(64, 64));
    const auto second = std::make_shared<Texture>(Int2(64, 64));
    first->SetName("Twin Banner");
    second->SetName("Twin Banner");
    ClickGui(tour, "Texture");
    ClickGui(tour, "Take Sample for Texture");
    const auto& textures = PageAt<DebuggerProfiler::MemoryListItem>({"Profiler", "Memory", "Texture"});
    // Counts by name alone, as other textures are in the sample too. Both twins must be listed but
    // just one highlighted, so marking both would fail as well.
    const auto twins = std::ranges::count_if(textures.Samples(), [](const auto& s) { return s.Name == "Twin Banner"; });
    const auto marked =
        std::ranges::count_if(textures.Samples(), [](const auto& s) { return s.Name == "Twin Banner" && s.Highlight; });
    Tour::Expect(twins == 2 && marked == 1, "one of the twin textures marked as a possible duplicate");
    tour.Picture("console-textures");

    // The other lists, each with a sample of its own.
    for (const std::string_view kind :
         {"All", "Mesh", "Material", "Shader", "AnimationClip", "AudioClip", "Font", "TextAsset", "ScriptableObject"})
    {
        ClickGui(tour, kind);
        // The tab called "All" has a button that says "Object". It is thus clicked as "Take Sample
        // for Object" and pictured as "console-memory-object", while the others use their own
        // name.
        const std::string shown = kind == "All" ? "Object" : std::string(kind);
        ClickGui(tour, "Take Sample for " + shown);
        tour.Picture("console-memory-" + ToLower(shown));
    }
}

void RunTheCommand(Tour& tour)
{
    ClickGui(tour, "GM");
    tour.Picture("console-gm");
    // Compared with the count afterwards, so greetings from before do not matter.
    const auto before = Tour::Call<std::int32_t>("Sample.Console", "Greetings");
    ClickGui(tour, "问候 Greet");
    Tour::Expect(Tour::Call<std::int32_t>("Sample.Console", "Greetings") == before + 1, "the GM command to run");
    // Closes the command panel before the console is hidden.
    ClickGui(tour, "X");
}

} // namespace

void Console(Tour& tour)
{
    // Kept so that the same object can be switched on again at the end.
    const Handle<SceneObject> interface = SceneObject::Find("UIRoot");
    interface->SetActive(false);
    // The console shows what the log lets through.
    const LogType filter = Log::Filter();
    Log::SetFilter(LogType::Log);
    Tour::Call("Sample.Console", "Show");
    for (int frame = 0; frame < 3; ++frame)
        tour.Step();
    tour.Picture("console-collapsed");

    // The label changes with the frame rate, so it is read from the console right before each
    // click. The same control opens the console here and collapses it below.
    ClickGui(tour, Format("Fps:{0}", Console().ShownFrameRate()));
    Tour::Expect(Console().Opened(), "the console to open");
    ReadTheLog(tour);
    VisitTheInformation(tour);
    VisitTheMemory(tour);

    ClickGui(tour, Format("Fps:{0}", Console().ShownFrameRate()));
    Tour::Expect(!Console().Opened(), "the console to collapse");
    RunTheCommand(tour);
    Tour::Call("Sample.Console", "Hide");
    Log::SetFilter(filter);
    tour.Step();
    interface->SetActive(true);
    // Gives the interface a frame to come back, since the next chapter begins on the home page.
    tour.Step();
}

} // namespace Sample
