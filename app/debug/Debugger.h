#pragma once

#include "app/debug/DebugGroupItem.h"
#include "engine/core/Handle.h"
#include "engine/gui/GuiComponent.h"
#include "engine/input/Input.h"

namespace TqGame::AOT::Debugger
{

/// The developer console: collapsed, a small window with the frame rate; opened, a larger one with the page tree. A
/// scene places it; its pages capture and show from the moment it wakes. Bounds and scale are shared by every console
/// and kept for the whole run, until the screen changes size: then it lays itself out as it did when it woke.
class Debugger final : public Engine::GuiComponent
{
public:
    static constexpr const char* WindowTitle = "<b>Game Debuger</b>";
    static constexpr int k_WindowId = 0;
    static constexpr float k_ButtonWidth = 100;
    static constexpr float k_ButtonHeight = 40;
    static constexpr float k_TitleBarHeight = 25;
    /// Opens and collapses the console on a desktop.
    static constexpr Engine::Key k_ToggleKey = Engine::Key::F12;

    /// The last console that woke; null before.
    [[nodiscard]] static Engine::Handle<Debugger> Instance() { return s_Instance; }

    /// A font file that the console draws with while it is set; no code of the system sets it.
    static std::string font;

    [[nodiscard]] bool Opened() const { return !m_IsMiniMode; }

    [[nodiscard]] static float Scale() { return s_Scale; }
    static void SetScale(float scale) { s_Scale = scale; }
    [[nodiscard]] static Engine::Rect& MiniBounds() { return s_MiniBounds; }
    static void SetMiniBounds(Engine::Rect bounds) { s_MiniBounds = bounds; }
    [[nodiscard]] static Engine::Rect& NormalBounds() { return s_NormalBounds; }
    static void SetNormalBounds(Engine::Rect bounds) { s_NormalBounds = bounds; }

    /// Bounds and scale for the current screen: 630 × 350 points in landscape, 350 × 630 in portrait, or less where the
    /// screen has no room for that.
    static void ResetLayout();

    [[nodiscard]] int ShownFrameRate() const { return m_FpsCount; }
    [[nodiscard]] const std::shared_ptr<DebugGroupItem>& Root() const { return m_RootGroup; }

    /// What the frame-rate button does, collapsed and opened.
    void Open();
    void Collapse();

protected:
    void Awake() override;
    void Update() override;
    void OnGui() override;
    void OnDestroy() override;

private:
    /// The drag handle, bounds and scale for the screen's current size.
    void LayOutForScreen();
    void DrawMini();
    void DrawNormal();

    static Engine::Handle<Debugger> s_Instance;
    static float s_Scale;
    static Engine::Rect s_MiniBounds;
    static Engine::Rect s_NormalBounds;

    bool m_IsMiniMode = true;
    Engine::Rect m_TitleBarRect{};
    Engine::Int2 m_LaidOutFor{};        ///< The screen's size, in pixels, when it last laid itself out.
    Engine::Vector2 m_ScrollPosition{}; ///< Of the page tree, which scrolls where the window cannot hold it.
    int m_FpsCount = 60;
    int m_CurrentFps = 0;
    float m_FpsTime = 0; ///< Seconds of real time in the running second: the time scale does not slow the count.
    std::shared_ptr<DebugGroupItem> m_RootGroup;
    std::string m_FpsText;
};

/// The settings page: window size and scale, time scale, frame rate and layout.
class SettingDebuggerItem final : public ScrollableDebuggerDrawItem
{
public:
    static constexpr float k_LabelWidth = 60;
    static constexpr float k_StepWidth = 30;

protected:
    void OnDrawScrollable() override;

private:
    static void DrawFrameSize();
    static void DrawFrameScale();
    static void DrawTimeScale();
};

/// Whether two floats differ by less than what rounding could explain.
[[nodiscard]] bool Approximately(float a, float b);

} // namespace TqGame::AOT::Debugger
