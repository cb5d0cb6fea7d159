/*
 * Runs the developer console: a small button with the frame rate, which opens a window of tabbed
 * pages. Awake builds the page tree, Update counts frames and watches the toggle key, and OnGui
 * draws the small or the full form. Opening and collapsing go through the root group, whose Draw
 * then enters, exits and draws the selected pages. The scale and both window rectangles are static
 * state that the settings page changes while the window is being drawn, so a new layout shows on a
 * later pass.
 */
#include "app/debug/Debugger.h"

#include "app/core/App.h"
#include "app/debug/DebuggerInfo.h"
#include "app/debug/DebuggerProfiler.h"
#include "app/debug/LogDebuggerItem.h"
#include "engine/animation/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/canvas/Font.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Screen.h"
#include "engine/gui/Gui.h"
#include "engine/input/Input.h"
#include "engine/packages/AssetHandle.h"
#include "engine/platform/Quality.h"
#include "engine/scene/Template.h"

namespace TqGame::AOT::Debugger
{

using namespace Engine;

namespace
{

const ComponentRegistration<Debugger> k_Debugger;

/// A button of a row of choices, and the value it stands for.
struct Preset
{
    const char* Text;
    float Value;
};

/// A label and a button for each preset: the value of the one pressed in this pass, if any.
std::optional<float> PresetRow(std::string_view label, std::span<const Preset> presets)
{
    constexpr float k_Height = 60;
    // Empty means that no button was pressed, which no value of a preset could say as clearly. The
    // loop goes on after a press, so the row keeps the same controls on each pass.
    std::optional<float> pressed;
    Gui::BeginHorizontal();
    Gui::Label(label, Gui::Height(k_Height));
    for (const Preset& preset : presets)
    {
        if (Gui::Button(preset.Text, Gui::Height(k_Height)))
            pressed = preset.Value;
    }
    Gui::EndHorizontal();
    return pressed;
}

/// Restores what a pass changed of the GUI, however it ends.
struct FontScope
{
    // The current font file is saved even when `font` is empty, so the destructor has something to
    // put back in either case.
    explicit FontScope(const std::string& font) : Saved(Gui::FontFile())
    {
        if (!font.empty())
            Gui::SetFontFile(font);
    }
    ~FontScope() { Gui::SetFontFile(Saved); }
    FontScope(const FontScope&) = delete;
    FontScope& operator=(const FontScope&) = delete;

    std::string Saved;
};

} // namespace

// While this is empty, the console draws with whatever font file the GUI already has.
std::string Debugger::font;
Handle<Debugger> Debugger::s_Instance;
// A starting value only: ResetLayout works out the scale and both rectangles from the screen
// during Awake.
float Debugger::s_Scale = 2;
Rect Debugger::s_MiniBounds{};
Rect Debugger::s_NormalBounds{};

bool Approximately(float a, float b)
{
    return std::abs(b - a) <
           std::max(1e-6f * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::denorm_min() * 8);
}

// Returns position, size and scale to their defaults together, so it also undoes what was set by
// dragging or on the settings page.
void Debugger::ResetLayout()
{
    s_MiniBounds = {{5, 5}, {100, 60}};
    const auto width = static_cast<float>(Screen::Width());
    const auto height = static_cast<float>(Screen::Height());
    if (width > height)
    {
        // The shorter side is taken as 360 points, but the scale never drops below 1: 1920 × 1080
        // gives 3, and 640 × 320 stays at 1. A square screen takes the portrait branch.
        s_Scale = std::max(height / 360, 1.0f);
        s_NormalBounds = {{5, 5}, {630, 350}};
    }
    else
    {
        s_Scale = std::max(width / 360, 1.0f);
        s_NormalBounds = {{5, 5}, {350, 630}};
    }
    // On a screen of another shape than 16:9, or a small one, the window stays on the screen with a margin as wide
    // as its place.
    const Vector2 room = Vector2(width, height) / s_Scale - s_NormalBounds.Min * 2.0f;
    // For 1024 × 768 the scale is about 2.13 and the room 470 × 350, so the width shrinks from 630
    // to 470. The button width is the least size either way, even where the room is smaller or
    // negative.
    s_NormalBounds.Size = glm::max(glm::min(s_NormalBounds.Size, room), Vector2(k_ButtonWidth));
}

void Debugger::Awake()
{
    // The latest console to wake takes over the handle, which is why OnDestroy compares before it
    // clears.
    s_Instance = Handle<Debugger>(this);
    m_RootGroup = std::make_shared<DebugGroupItem>("Debugger");
    DebugGroupItem& root = *m_RootGroup;
    // Order matters here: tabs appear in the order of registration, and the first one is selected
    // on opening. The first path under "Info" or "Profiler/Memory" makes the groups it needs, and
    // later paths join them.
    root.Register("Log", std::make_shared<LogDebuggerItem>());
    root.Register("Info/System", std::make_shared<DebuggerInfo::SystemItem>());
    root.Register("Info/Environment", std::make_shared<DebuggerInfo::EnvironmentItem>());
    root.Register("Info/Screen", std::make_shared<DebuggerInfo::ScreenItem>());
    root.Register("Info/Graphics", std::make_shared<DebuggerInfo::GraphicsItem>());
    root.Register("Info/Input", std::make_shared<DebuggerInfo::InputItem>());
    root.Register("Info/Other", std::make_shared<DebuggerInfo::OtherItem>());
    root.Register("Setting", std::make_shared<SettingDebuggerItem>());
    root.Register("Profiler/Summary", std::make_shared<DebuggerProfiler::SummerItem>());
    root.Register("Profiler/Memory/Summary", std::make_shared<DebuggerProfiler::MemorySummaryItem>());
    root.Register("Profiler/Memory/All", std::make_shared<DebuggerProfiler::MemoryInfoItem<Object>>("Object"));
    root.Register("Profiler/Memory/Texture", std::make_shared<DebuggerProfiler::MemoryInfoItem<Texture>>("Texture"));
    root.Register("Profiler/Memory/Mesh", std::make_shared<DebuggerProfiler::MemoryInfoItem<Mesh>>("Mesh"));
    root.Register("Profiler/Memory/Material", std::make_shared<DebuggerProfiler::MemoryInfoItem<Material>>("Material"));
    root.Register("Profiler/Memory/Shader", std::make_shared<DebuggerProfiler::MemoryInfoItem<Shader>>("Shader"));
    root.Register("Profiler/Memory/AnimationClip",
                  std::make_shared<DebuggerProfiler::MemoryInfoItem<AnimationClip>>("AnimationClip"));
    root.Register("Profiler/Memory/AudioClip",
                  std::make_shared<DebuggerProfiler::MemoryInfoItem<AudioClip>>("AudioClip"));
    root.Register("Profiler/Memory/Font", std::make_shared<DebuggerProfiler::MemoryInfoItem<Font>>("Font"));
    root.Register("Profiler/Memory/TextAsset",
                  std::make_shared<DebuggerProfiler::MemoryInfoItem<RawFile>>("TextAsset"));
    root.Register("Profiler/Memory/ScriptableObject",
                  std::make_shared<DebuggerProfiler::MemoryInfoItem<StoredObjects>>("ScriptableObject"));
    // The rectangles start out empty, so they must be filled before the first draw.
    LayOutForScreen();
    // Built once here because Update makes the text again only when the count changes.
    m_FpsText = Format("<b>Fps:{0}</b>", m_FpsCount);
}

void Debugger::LayOutForScreen()
{
    // Remembered so that OnGui can tell when the screen has changed and lay out again.
    m_LaidOutFor = Screen::Size();
    m_TitleBarRect = {{0, 0}, {static_cast<float>(m_LaidOutFor.x), k_TitleBarHeight}};
    ResetLayout();
}

void Debugger::Update()
{
    // A desktop has a key for it.
    if constexpr (!Application::k_IsMobilePlatform)
    {
        for (const InputEvent& event : Input::Events())
        {
            // Only key-down events toggle, so a release does nothing. Each press in the frame
            // counts, and two of them cancel out.
            const auto* key = std::get_if<KeyChanged>(&event);
            if (key && key->Which == k_ToggleKey && key->Down)
                Opened() ? Collapse() : Open();
        }
    }
    // Unscaled time keeps the rate true when the settings page speeds up or slows down the game.
    m_FpsTime += Time::UnscaledDelta();
    if (m_FpsTime >= 1)
    {
        // Subtracting 1 instead of clearing carries the overshoot over: a total of 1.016 leaves
        // 0.016 for the next second.
        m_FpsTime -= 1;
        // The exchange publishes the new count and yields the old one, so the text is formatted
        // only when the two differ.
        if (std::exchange(m_FpsCount, m_CurrentFps) != m_CurrentFps)
            m_FpsText = Format("<b>Fps:{0}</b>", m_FpsCount);
        // The frame that crosses the second is counted as the first of the next one, hence 1 and
        // not 0.
        m_CurrentFps = 1;
    }
    else
        ++m_CurrentFps;
}

void Debugger::Open()
{
    m_IsMiniMode = false;
    // Held: entering may change what the console holds.
    const std::shared_ptr<DebugGroupItem> root = m_RootGroup;
    // This only puts the root back to its first tab with no page current. The page itself is
    // entered by the root's next Draw.
    root->Enter();
}

void Debugger::Collapse()
{
    m_IsMiniMode = true;
    const std::shared_ptr<DebugGroupItem> root = m_RootGroup;
    // The root passes this on to all its entries, so a page must accept Exit without having been
    // entered since its last one.
    root->Exit();
}

void Debugger::OnGui()
{
    // A rotation or a resized window: the layout of the old size may not fit the new one.
    if (Screen::Size() != m_LaidOutFor)
        LayOutForScreen();
    // Lives until the end of the pass, so the font is put back after the window is closed.
    const FontScope fontScope(font);
    Gui::SetScale(s_Scale);
    // Picked once for the pass. If a button switches the mode while drawing, the other rectangle
    // is used from the next pass on.
    Rect& bounds = m_IsMiniMode ? s_MiniBounds : s_NormalBounds;
    Gui::BeginWindow(k_WindowId, bounds, WindowTitle);
    if (m_IsMiniMode)
        DrawMini();
    else
        DrawNormal();
    Gui::EndWindow();
    // Later GUI drawing should not inherit the console's scale.
    Gui::SetScale(1);
}

void Debugger::DrawMini()
{
    Gui::DragWindow(m_TitleBarRect);
    Gui::Space(5);
    if (Gui::Button(m_FpsText, Gui::Fixed(k_ButtonWidth, k_ButtonHeight)))
        Open();
}

void Debugger::DrawNormal()
{
    Gui::DragWindow(m_TitleBarRect);
    Gui::BeginHorizontal();
    // The press is only noted here, because collapsing at once would leave the horizontal group
    // open.
    const bool collapse = Gui::Button(m_FpsText, Gui::Fixed(k_ButtonWidth, k_ButtonHeight));
    if (Gui::Button("缩放测试", Gui::Fixed(k_ButtonWidth, k_ButtonHeight)))
    {
        // Asks for a tenth of the size both ways and logs the resulting factors at error level.
        Quality::ResizeScalableBuffers(0.1f, 0.1f);
        Log::Error("{0} | {1}", Quality::ScalableWidthFactor(), Quality::ScalableHeightFactor());
    }
    Gui::EndHorizontal();
    // Returns before the scroll view begins, so its begin and end stay paired and the pages just
    // exited are not drawn again.
    if (collapse)
        return Collapse();
    // Where the tabs leave a page too little room, as on a small screen, the tree scrolls to it.
    const std::shared_ptr<DebugGroupItem> root = m_RootGroup;
    m_ScrollPosition = Gui::BeginScrollView(m_ScrollPosition);
    // Tab changes happen in here: the root exits the page that was left and enters the new one
    // before drawing it.
    root->Draw();
    Gui::EndScrollView();
}

void Debugger::OnDestroy()
{
    // The root is null if Awake never ran.
    if (m_RootGroup)
        m_RootGroup->Dispose();
    // Another console may have taken the handle since, and it must keep it.
    if (s_Instance.Get() == this)
        s_Instance = nullptr;
}

void SettingDebuggerItem::OnDrawScrollable()
{
    Gui::Label("<b>Window Settings</b>");
    Gui::BeginVertical(Gui::Style::Box);
    Gui::BeginHorizontal();
    Gui::Label("Position:", Gui::Width(k_LabelWidth));
    Gui::Label("Drag window caption to move position.");
    Gui::EndHorizontal();
    // The size sliders write to the rectangle of the very window this page is drawn in.
    DrawFrameSize();
    DrawFrameScale();

    static constexpr Preset k_Scales[] = {{"0.5x", 0.5f}, {"1.0x", 1},    {"1.5x", 1.5f},
                                          {"2.0x", 2},    {"2.5x", 2.5f}, {"3.0x", 3}};
    // An empty result leaves the scale alone, so drawing the row changes nothing without a press.
    if (const std::optional<float> scale = PresetRow("Scale:", k_Scales))
        Debugger::SetScale(*scale);
    DrawTimeScale();

    Gui::BeginHorizontal();
    if (Gui::Button("30FPS"))
        Application::Settings().TargetFrameRate = 30;
    if (Gui::Button("60FPS"))
        Application::Settings().TargetFrameRate = 60;
    Gui::EndHorizontal();
    if (Gui::Button("Reset Layout", Gui::Height(30)))
        Debugger::ResetLayout();
    // The button comes first in the condition, so it is drawn whether or not the app is running;
    // only the restart depends on that.
    if (Gui::Button("Restart Game", Gui::Height(30)) && App::Running())
        App::RestartGame();
    Gui::EndVertical();
}

namespace
{

/// A row of a label, "-", a slider and "+", for a value between `minimum` and `maximum`.
float SliderRow(std::string_view label, float value, float minimum, float maximum, float step)
{
    Gui::BeginHorizontal();
    Gui::Label(label, Gui::Width(SettingDebuggerItem::k_LabelWidth));
    // The minus step is taken before the slider, which already shows it, while the plus step comes
    // after and shows on the next pass.
    if (Gui::RepeatButton("-", Gui::Width(SettingDebuggerItem::k_StepWidth)))
        value -= step;
    value = Gui::HorizontalSlider(value, minimum, maximum);
    if (Gui::RepeatButton("+", Gui::Width(SettingDebuggerItem::k_StepWidth)))
        value += step;
    Gui::EndHorizontal();
    // Steps can overshoot the range: at a maximum of 630, plus gives 631, which comes back as 630.
    return std::clamp(value, minimum, maximum);
}

} // namespace

// The longer side of the screen allows up to 630 and the shorter up to 350, matching ResetLayout's
// defaults. A square screen is neither portrait nor landscape and allows 630 both ways.
void SettingDebuggerItem::DrawFrameSize()
{
    const bool portrait = Screen::Width() < Screen::Height();
    const bool landscape = Screen::Width() > Screen::Height();
    Rect& bounds = Debugger::NormalBounds();
    const float width = SliderRow("Width:", bounds.Size.x, 100, portrait ? 350.0f : 630.0f, 1);
    // Writes only a real change, so that rounding in the slider does not make the size creep from
    // pass to pass.
    if (!Approximately(width, bounds.Size.x))
        bounds.Size.x = width;
    const float height = SliderRow("Height:", bounds.Size.y, 100, landscape ? 350.0f : 630.0f, 1);
    if (!Approximately(height, bounds.Size.y))
        bounds.Size.y = height;
}

// A step of 0.01 lies far above the tolerance, about 0.000002 at scale 2, so single steps get
// through while rounding noise does not.
void SettingDebuggerItem::DrawFrameScale()
{
    const float scale = SliderRow("Scale:", Debugger::Scale(), 0.5f, 4, 0.01f);
    if (!Approximately(scale, Debugger::Scale()))
        Debugger::SetScale(scale);
}

void SettingDebuggerItem::DrawTimeScale()
{
    static constexpr Preset k_TimeScales[] = {{"0.25x", 0.25f}, {"0.5x", 0.5f}, {"1.0x", 1},
                                              {"2.0x", 2},      {"5.0x", 5},    {"10.0x", 10}};
    // Sets the game's time scale only on a press, so a scale set elsewhere survives the drawing of
    // this page.
    if (const std::optional<float> scale = PresetRow("TimeScale:", k_TimeScales))
        Time::SetScale(*scale);
}

} // namespace TqGame::AOT::Debugger
