#include "app/debug/Debugger.h"
#include "app/debug/LogDebuggerItem.h"
#include "engine/graphics/Screen.h"
#include "engine/gui/Gui.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/EngineTest.h"

namespace Testing
{
namespace
{

using namespace Engine;
using namespace TqGame::AOT::Debugger;

/// A console on a screen of its own, drawn off-screen.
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

    /// Clicks the GUI's control that shows `text`; false when there is none.
    bool Click(std::string_view text)
    {
        const std::optional<Rect> control = Gui::FindControl(text);
        if (!control)
            return false;
        Input::InjectClick(control->Center());
        Step(3);
        return true;
    }

    LogDebuggerItem& LogPage() { return dynamic_cast<LogDebuggerItem&>(*Console().Root()->Find("Log")); }

private:
    Handle<SceneObject> m_Object;
    Handle<Debugger> m_Console;
};

TEST_F(ConsoleTest, OpensOnTheLogPageAndListsTheLines)
{
    ASSERT_TRUE(Click("Fps:60"));
    ASSERT_TRUE(Console().Opened());
    Log::Info("The supplies arrived");
    Log::Warning("A 100% ## warning");
    Step(3);
    EXPECT_EQ(LogPage().InfoCount(), 1u);
    EXPECT_EQ(LogPage().WarningCount(), 1u);
    EXPECT_TRUE(Gui::FindControl("The supplies arrived"));
    EXPECT_TRUE(Gui::FindControl("A 100% ## warning"));
}

} // namespace
} // namespace Testing
