#include "engine/gui/Gui.h"

#include "engine/core/Exception.h"
#include "engine/core/Time.h"
#include "engine/gui/GuiSystem.h"

#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine::Gui
{
namespace
{

constexpr float k_TitleHeight = 18; ///< Points above a window's content.
constexpr float k_BoxPadding = 4;   ///< Points between a box's frame and its content.
constexpr ImU32 k_BoxColor = IM_COL32(255, 255, 255, 28);
constexpr float k_Slack = 0.5f; ///< Pixels by which rounding may overstep an edge without a text counting as cut.
constexpr float k_LeastShownPart = 1.0f / 3; ///< Of a scroll view's height, the least that one inside it takes.

/// A row or a column that is open. Rows share out their width by what they measured in the pass before.
struct Frame
{
    bool Row = false;
    Style Look = Style::Plain;
    ImGuiID Id = 0;
    int Items = 0;
    float Available = 0; ///< Pixels, at the start.
    float Fixed = 0;     ///< Pixels taken by fixed controls and gaps in this pass.
    int Flexible = 0;
    ImVec2 Start{};
    ImVec2 SavedRight{}; ///< Of a box: the window's work and content edges before it.
};

struct Control
{
    std::size_t Hash;
    Rect Area; ///< Pixels from the bottom left.
};

/// What the pointer meets of the GUI, kept from one frame's passes until the next frame's input has been routed.
struct Cover
{
    std::vector<Rect> Areas; ///< Pixels from the bottom left.
    std::int32_t Frame = -1; ///< The frame the areas were drawn in.
};

struct Window
{
    Rect* Bounds = nullptr;
    std::optional<Rect> Handle; ///< In the window's points.
};

struct Pass
{
    float Scale = 1;
    int NextId = 0;
    std::vector<Frame> Frames;
    std::vector<Window> Windows;
    std::vector<Control> Controls;
    std::vector<std::string> Cut; ///< Texts of this frame that did not fit.
    Cover Covered;
    std::vector<float> Widths; ///< A toolbar's buttons, reused from pass to pass.
    std::optional<Color> Background;
    float ScrollbarSize = 0;
    float FontSize = 0;
    std::string FontFile;
    std::string Focused;
    bool FocusSeen = false;
    bool ScreenOpen = false; ///< The window without a frame that holds controls placed on the screen.
    int FrameNumber = -1;
};

Pass s_Pass;

// Texts.

struct Run
{
    std::string_view Text;
    ImU32 Color;
    bool Bold;
};

std::optional<ImU32> ParseColor(std::string_view name)
{
    static const std::pair<std::string_view, ImU32> k_Names[] = {
        {"red", IM_COL32(255, 0, 0, 255)},      {"white", IM_COL32(255, 255, 255, 255)},
        {"yellow", IM_COL32(255, 235, 4, 255)}, {"green", IM_COL32(0, 255, 0, 255)},
        {"blue", IM_COL32(0, 0, 255, 255)},     {"black", IM_COL32(0, 0, 0, 255)},
        {"grey", IM_COL32(128, 128, 128, 255)}, {"gray", IM_COL32(128, 128, 128, 255)},
        {"cyan", IM_COL32(0, 255, 255, 255)},   {"magenta", IM_COL32(255, 0, 255, 255)},
        {"orange", IM_COL32(255, 165, 0, 255)}, {"lime", IM_COL32(0, 255, 0, 255)},
    };
    if (name.starts_with('#') && (name.size() == 7 || name.size() == 9))
    {
        std::uint32_t value = 0;
        for (const char c : name.substr(1))
        {
            const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                              : (c >= 'a' && c <= 'f')                    ? c - 'a' + 10
                              : (c >= 'A' && c <= 'F')                    ? c - 'A' + 10
                                                                          : -1;
            if (digit < 0)
                return std::nullopt;
            value = value << 4 | static_cast<std::uint32_t>(digit);
        }
        if (name.size() == 7)
            value = value << 8 | 0xFF;
        return IM_COL32(value >> 24, (value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
    }
    for (const auto& [known, color] : k_Names)
    {
        if (std::ranges::equal(name, known, [](char a, char b) { return std::tolower(a) == b; }))
            return color;
    }
    return std::nullopt;
}

/// Calls `visit` with the runs of `text` between its tags. Unknown or unmatched tags are text.
template <typename Visit>
void ForEachRun(std::string_view text, ImU32 color, Visit&& visit)
{
    ImU32 colors[8] = {color};
    int depth = 0;
    int bold = 0;
    std::size_t start = 0;
    std::size_t at = 0;
    const auto flush = [&](std::size_t end) {
        if (end > start)
            visit(Run{text.substr(start, end - start), colors[depth], bold > 0});
    };
    while ((at = text.find('<', at)) != std::string_view::npos)
    {
        const std::size_t close = text.find('>', at);
        if (close == std::string_view::npos)
            break;
        const std::string_view tag = text.substr(at + 1, close - at - 1);
        const std::optional<ImU32> opened = tag.starts_with("color=") ? ParseColor(tag.substr(6)) : std::nullopt;
        const bool known =
            tag == "b" || (tag == "/b" && bold > 0) || (opened && depth + 1 < 8) || (tag == "/color" && depth > 0);
        if (!known)
        {
            ++at;
            continue;
        }
        flush(at);
        if (tag == "b")
            ++bold;
        else if (tag == "/b")
            --bold;
        else if (opened)
            colors[++depth] = *opened;
        else
            --depth;
        start = at = close + 1;
    }
    flush(text.size());
}

std::size_t HashVisible(std::string_view text)
{
    std::size_t hash = 14695981039346656037ULL;
    ForEachRun(text, 0, [&](const Run& run) {
        for (const char c : run.Text)
            hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    });
    return hash;
}

float FontPixels()
{
    return (s_Pass.FontSize > 0 ? s_Pass.FontSize : k_FontSize) * s_Pass.Scale;
}

ImFont* FontFor(bool bold)
{
    return GuiSystem::Font(FontPixels(), bold);
}

/// Asks for the characters that the fonts lack, so that the next pass has them.
void NoteGlyphs(std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (static_cast<unsigned char>(text[i]) < 0x80)
            continue;
        unsigned int c = 0;
        const int length = ImTextCharFromUtf8(&c, text.data() + i, text.data() + text.size());
        GuiSystem::Need(c);
        i += std::max(length, 1) - 1;
    }
}

/// Lays `text` out from `origin` and returns its size; draws it when there is a list to draw into.
ImVec2 LayOut(std::string_view text, ImVec2 origin, ImDrawList* list, ImU32 color = ImGui::GetColorU32(ImGuiCol_Text))
{
    const float pixels = FontPixels();
    const float lineHeight = std::round(pixels * 1.25f);
    ImVec2 pen = origin;
    float width = 0;
    ForEachRun(text, color, [&](const Run& run) {
        ImFont* font = FontFor(run.Bold);
        NoteGlyphs(run.Text);
        std::string_view rest = run.Text;
        while (true)
        {
            const std::size_t newline = rest.find('\n');
            const std::string_view line = rest.substr(0, newline);
            const float advance = font->CalcTextSizeA(pixels, FLT_MAX, 0, line.data(), line.data() + line.size()).x;
            if (list && !line.empty())
                list->AddText(font, pixels, {pen.x, pen.y + (lineHeight - pixels) / 2}, run.Color, line.data(),
                              line.data() + line.size());
            pen.x += advance;
            width = std::max(width, pen.x - origin.x);
            if (newline == std::string_view::npos)
                break;
            pen = {origin.x, pen.y + lineHeight};
            rest.remove_prefix(newline + 1);
        }
    });
    return {width, pen.y + lineHeight - origin.y};
}

float LineHeight()
{
    return std::round(FontPixels() * 1.25f);
}

/// Controls exist only inside a GUI pass, where the GUI library has a frame under way.
void RequirePass()
{
    if (!GuiSystem::Passing())
        throw InvalidOperationException("GUI controls are drawn only in a GuiComponent's OnGui");
}

// Layout.

Frame* Top()
{
    return s_Pass.Frames.empty() ? nullptr : &s_Pass.Frames.back();
}

ImGuiID NextId()
{
    return ImGui::GetCurrentWindow()->GetID(++s_Pass.NextId);
}

/// Places the next control in its row or column and returns its width in pixels: `natural` unless the size says.
float Place(const Size& size, float natural)
{
    Frame* frame = Top();
    const bool follows = frame && frame->Row && frame->Items++ > 0;
    const float least = size.Width * s_Pass.Scale;
    float width = size.Width > 0 ? least : natural;
    if (size.Flexible)
    {
        if (frame && frame->Row)
        {
            // Shared out by what the row's fixed controls took in the pass before. A row not measured yet gives its
            // flexible controls nothing, so that what follows them still lies inside the row.
            ImGuiStorage& storage = *ImGui::GetStateStorage();
            const float fixed = storage.GetFloat(frame->Id, -1);
            const int shares = std::max(storage.GetInt(frame->Id + 1, 1), 1);
            width = fixed < 0 ? 0 : std::max((frame->Available - fixed) / static_cast<float>(shares), 0.0f);
            ++frame->Flexible;
        }
        else
            width = ImGui::GetContentRegionAvail().x;
        width = std::max(width, least);
    }
    if (size.MaxWidth > 0)
        width = std::min(width, size.MaxWidth * s_Pass.Scale);
    if (follows)
    {
        // A control that would pass the row's end goes on a line of its own below, rather than being cut. A flexible
        // one takes what the line leaves, so it goes below only where the line cannot hold the least it takes, its
        // text. In a view that scrolls sideways nothing is cut: the row keeps its line, so that the cells of a table
        // stay under their headers.
        const ImGuiWindow& window = *ImGui::GetCurrentWindow();
        const bool scrolls = (window.Flags & ImGuiWindowFlags_HorizontalScrollbar) != 0;
        const float start = window.DC.CursorPosPrevLine.x + ImGui::GetStyle().ItemSpacing.x;
        const float needed = size.Flexible ? std::min(least, width) : width;
        const bool fits =
            (size.Flexible && needed <= 0) || start + needed <= frame->Start.x + frame->Available + k_Slack;
        if (scrolls || fits)
            ImGui::SameLine();
    }
    return width;
}

/// A size that holds a text of `natural` pixels: one that asks for less is widened.
Size Holding(Size size, float natural)
{
    if (size.Width > 0 || size.Flexible)
        size.Width = std::max(size.Width, natural / s_Pass.Scale);
    if (size.MaxWidth > 0)
        size.MaxWidth = std::max(size.MaxWidth, natural / s_Pass.Scale);
    return size;
}

/// Counts what a control took of its row, once it has been drawn.
void Placed(const Size& size)
{
    Frame* frame = Top();
    if (!frame || !frame->Row)
        return;
    const float gap = frame->Items > 1 ? ImGui::GetStyle().ItemSpacing.x : 0;
    frame->Fixed += gap + (size.Flexible ? 0 : ImGui::GetItemRectSize().x);
}

/// Whether the last item, which needs `natural` pixels across for its text, shows all of it.
bool Whole(float natural)
{
    const ImVec2 min = ImGui::GetItemRectMin();
    const ImVec2 max = ImGui::GetItemRectMax();
    if (natural > max.x - min.x + k_Slack)
        return false;
    // A window that scrolls can bring what lies beyond its edges into view, wholly where it lies across the screen;
    // one that does not cuts off what it cannot hold, and so does the screen. Of the item, what is left must still
    // hold its text.
    const ImGuiWindow& window = *ImGui::GetCurrentWindow();
    const ImVec2 screen = ImGui::GetIO().DisplaySize;
    const bool scrolls = (window.Flags & ImGuiWindowFlags_HorizontalScrollbar) != 0;
    if (scrolls && window.InnerClipRect.Min.x >= -k_Slack && window.InnerClipRect.Max.x <= screen.x + k_Slack)
        return true;
    const ImVec2 low =
        scrolls ? ImVec2(0, -FLT_MAX)
                : ImVec2(std::max(window.InnerClipRect.Min.x, 0.0f), std::max(window.InnerClipRect.Min.y, 0.0f));
    const ImVec2 high = scrolls ? ImVec2(screen.x, FLT_MAX)
                                : ImVec2(std::min(window.InnerClipRect.Max.x, screen.x),
                                         std::min(window.InnerClipRect.Max.y, screen.y));
    const float across = std::min(max.x, high.x) - std::max(min.x, low.x);
    const float down = std::min(max.y, high.y) - std::max(min.y, low.y);
    return across >= natural - k_Slack && down >= std::min(max.y - min.y, LineHeight()) - k_Slack;
}

void Record(std::string_view text, float natural)
{
    const ImVec2 min = ImGui::GetItemRectMin();
    const ImVec2 max = ImGui::GetItemRectMax();
    const float height = GuiSystem::ScreenHeight();
    s_Pass.Controls.push_back({HashVisible(text), Rect{{min.x, height - max.y}, {max.x - min.x, max.y - min.y}}});
    if (!Whole(natural))
        s_Pass.Cut.push_back(StripTags(text));
}

/// Notes the area of a control, which takes the pointer, in the GUI's pixels from the top left. Only controls do: a
/// window's free space lets a press through, so that an overlay such as the log viewer leaves the game playable. Of
/// a control that its window cuts, only what the window shows takes the pointer.
void Covering(ImVec2 min, ImVec2 max)
{
    Cover& covered = s_Pass.Covered;
    if (covered.Frame != Time::FrameCount())
    {
        covered.Frame = Time::FrameCount();
        covered.Areas.clear();
    }
    ImRect shown(min, max);
    shown.ClipWith(ImGui::GetCurrentWindow()->ClipRect);
    if (shown.GetWidth() <= 0 || shown.GetHeight() <= 0)
        return;
    const float height = GuiSystem::ScreenHeight();
    covered.Areas.push_back(
        Rect{{shown.Min.x, height - shown.Max.y}, {shown.Max.x - shown.Min.x, shown.Max.y - shown.Min.y}});
}

ImVec2 FramePadding()
{
    return ImGui::GetStyle().FramePadding;
}

/// The height of a control: what the size says, or one line in its frame.
float HeightOf(const Size& size, float natural)
{
    return size.Height > 0 ? size.Height * s_Pass.Scale : natural;
}

/// Draws `text` centred in the last item, within it.
void DrawInItem(std::string_view text, bool centred)
{
    ImDrawList& list = *ImGui::GetWindowDrawList();
    const ImVec2 min = ImGui::GetItemRectMin();
    const ImVec2 max = ImGui::GetItemRectMax();
    const ImVec2 size = LayOut(text, {0, 0}, nullptr);
    ImVec2 origin{min.x + FramePadding().x, min.y + (max.y - min.y - size.y) / 2};
    if (centred)
        origin.x = std::max(origin.x, min.x + (max.x - min.x - size.x) / 2);
    list.PushClipRect(min, max, true);
    LayOut(text, {std::floor(origin.x), std::floor(origin.y)}, &list);
    list.PopClipRect();
}

void ApplyStyle()
{
    ImGuiStyle& style = ImGui::GetStyle();
    style = ImGuiStyle();
    ImGui::StyleColorsDark(&style);
    style.WindowRounding = 3;
    style.FrameRounding = 2;
    style.WindowPadding = {3, 2};
    style.FramePadding = {4, 2};
    style.ItemSpacing = {4, 3};
    style.ScrollbarSize = s_Pass.ScrollbarSize > 0 ? s_Pass.ScrollbarSize : 10;
    style.Colors[ImGuiCol_WindowBg].w = 0.85f;
    style.ScaleAllSizes(s_Pass.Scale);
}

bool PressBehaviour(Size size, float naturalWidth, float naturalHeight, bool* held, std::string_view text)
{
    size = Holding(size, naturalWidth);
    const float width = Place(size, naturalWidth);
    const ImVec2 extent{width, HeightOf(size, naturalHeight)};
    const ImGuiID id = NextId();
    ImGuiWindow& window = *ImGui::GetCurrentWindow();
    const ImRect area(window.DC.CursorPos, {window.DC.CursorPos.x + extent.x, window.DC.CursorPos.y + extent.y});
    ImGui::ItemSize(extent, FramePadding().y);
    bool pressed = false;
    bool hovered = false;
    bool down = false;
    if (ImGui::ItemAdd(area, id))
    {
        pressed = ImGui::ButtonBehavior(area, id, &hovered, &down);
        Record(text, naturalWidth);
        Covering(area.Min, area.Max);
    }
    Placed(size);
    if (held)
        *held = down;
    return pressed;
}

void DrawButtonFrame(bool on)
{
    const bool active = ImGui::IsItemActive() || on;
    const ImGuiCol kind = active                   ? ImGuiCol_ButtonActive
                          : ImGui::IsItemHovered() ? ImGuiCol_ButtonHovered
                                                   : ImGuiCol_Button;
    ImU32 color = ImGui::GetColorU32(kind);
    if (s_Pass.Background && !active)
        color = ImGui::ColorConvertFloat4ToU32({s_Pass.Background->r, s_Pass.Background->g, s_Pass.Background->b,
                                                std::clamp(s_Pass.Background->a, 0.0f, 1.0f)});
    ImGui::GetWindowDrawList()->AddRectFilled(ImGui::GetItemRectMin(), ImGui::GetItemRectMax(), color,
                                              ImGui::GetStyle().FrameRounding);
}

bool ButtonWith(std::string_view text, const Size& size, bool* held, bool on = false)
{
    const ImVec2 textSize = LayOut(text, {0, 0}, nullptr);
    const bool pressed =
        PressBehaviour(size, textSize.x + FramePadding().x * 2, textSize.y + FramePadding().y * 2, held, text);
    if (ImGui::IsItemVisible())
    {
        DrawButtonFrame(on);
        DrawInItem(text, true);
    }
    return pressed;
}

} // namespace

float Scale()
{
    return s_Pass.Scale;
}

void SetScale(float scale)
{
    if (!(scale > 0) || !std::isfinite(scale))
        throw ArgumentException("The GUI's scale must be a positive number");
    s_Pass.Scale = scale;
}

const std::string& FontFile()
{
    return s_Pass.FontFile;
}

void SetFontFile(std::string path)
{
    s_Pass.FontFile = std::move(path);
}

void BeginWindow(int id, Rect& bounds, std::string_view title)
{
    RequirePass();
    ApplyStyle();
    const float scale = s_Pass.Scale;
    ImGui::SetNextWindowPos({bounds.Min.x * scale, bounds.Min.y * scale}, ImGuiCond_Always);
    ImGui::SetNextWindowSize({bounds.Size.x * scale, bounds.Size.y * scale}, ImGuiCond_Always);
    char name[32];
    std::snprintf(name, sizeof name, "##window%d", id);
    ImGui::Begin(name, nullptr,
                 ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoScrollbar |
                     ImGuiWindowFlags_NoScrollWithMouse);
    s_Pass.Windows.push_back({&bounds, std::nullopt});
    s_Pass.NextId = 0;

    const ImVec2 origin = ImGui::GetWindowPos();
    const ImVec2 size = LayOut(title, {0, 0}, nullptr);
    const float width = ImGui::GetWindowWidth();
    ImDrawList& list = *ImGui::GetWindowDrawList();
    LayOut(title, {std::floor(origin.x + std::max((width - size.x) / 2, 0.0f)), origin.y}, &list);
    if (!title.empty())
        ImGui::SetCursorPosY(std::max(k_TitleHeight * scale, ImGui::GetCursorPosY()));
}

void EndWindow()
{
    RequirePass();
    if (s_Pass.Windows.empty())
        throw InvalidOperationException("EndWindow without a window");
    const Window window = s_Pass.Windows.back();
    if (window.Handle)
    {
        const float scale = s_Pass.Scale;
        const ImVec2 origin = ImGui::GetWindowPos();
        const ImRect area({origin.x + window.Handle->Min.x * scale, origin.y + window.Handle->Min.y * scale},
                          {origin.x + window.Handle->Max().x * scale, origin.y + window.Handle->Max().y * scale});
        const ImGuiID id = ImGui::GetID("##drag");
        bool hovered = false;
        bool held = false;
        if (ImGui::ItemAdd(area, id))
        {
            ImGui::ButtonBehavior(area, id, &hovered, &held);
            Covering(area.Min, area.Max);
        }
        // The press itself does not move it: the pointer may have jumped there.
        if (held && !ImGui::IsMouseClicked(ImGuiMouseButton_Left))
        {
            const ImVec2 delta = ImGui::GetIO().MouseDelta;
            window.Bounds->Min += Vector2(delta.x, delta.y) / scale;
        }
    }
    s_Pass.Frames.clear();
    ImGui::End();
    s_Pass.Windows.pop_back();
}

void DragWindow(Rect area)
{
    RequirePass();
    if (s_Pass.Windows.empty())
        throw InvalidOperationException("DragWindow outside a window");
    // The handle is added last, so that controls over it take the pointer first.
    s_Pass.Windows.back().Handle = area;
}

void BeginHorizontal(Size size)
{
    RequirePass();
    const float width = Place(size, ImGui::GetContentRegionAvail().x);
    Frame frame{.Row = true, .Id = NextId(), .Available = width, .Start = ImGui::GetCursorScreenPos()};
    ImGui::BeginGroup();
    s_Pass.Frames.push_back(frame);
}

void EndHorizontal()
{
    RequirePass();
    if (s_Pass.Frames.empty() || !s_Pass.Frames.back().Row)
        throw InvalidOperationException("EndHorizontal without BeginHorizontal");
    const Frame frame = s_Pass.Frames.back();
    s_Pass.Frames.pop_back();
    ImGuiStorage& storage = *ImGui::GetStateStorage();
    storage.SetFloat(frame.Id, frame.Fixed);
    storage.SetInt(frame.Id + 1, frame.Flexible);
    ImGui::EndGroup();
    Placed({});
}

void BeginVertical(Style style)
{
    RequirePass();
    const float width = Place({.Flexible = style == Style::Box}, 0);
    Frame frame{.Look = style, .Id = NextId(), .Available = width, .Start = ImGui::GetCursorScreenPos()};
    if (style == Style::Box)
    {
        // The frame is drawn first, from the height that the box had in the pass before.
        const float height = ImGui::GetStateStorage()->GetFloat(frame.Id, 0);
        if (height > 0)
            ImGui::GetWindowDrawList()->AddRectFilled(frame.Start, {frame.Start.x + width, frame.Start.y + height},
                                                      k_BoxColor, ImGui::GetStyle().FrameRounding);
        const float padding = k_BoxPadding * s_Pass.Scale;
        ImGui::SetCursorScreenPos({frame.Start.x + padding, frame.Start.y + padding});
    }
    ImGui::BeginGroup();
    if (style == Style::Box)
    {
        // What the box holds stays inside its frame.
        ImGuiWindow& window = *ImGui::GetCurrentWindow();
        const float right = frame.Start.x + width - k_BoxPadding * s_Pass.Scale;
        frame.SavedRight = {window.WorkRect.Max.x, window.ContentRegionRect.Max.x};
        window.WorkRect.Max.x = std::min(window.WorkRect.Max.x, right);
        window.ContentRegionRect.Max.x = std::min(window.ContentRegionRect.Max.x, right);
    }
    s_Pass.Frames.push_back(frame);
}

void EndVertical()
{
    RequirePass();
    if (s_Pass.Frames.empty() || s_Pass.Frames.back().Row)
        throw InvalidOperationException("EndVertical without BeginVertical");
    const Frame frame = s_Pass.Frames.back();
    s_Pass.Frames.pop_back();
    if (frame.Look == Style::Box)
    {
        ImGuiWindow& window = *ImGui::GetCurrentWindow();
        window.WorkRect.Max.x = frame.SavedRight.x;
        window.ContentRegionRect.Max.x = frame.SavedRight.y;
    }
    ImGui::EndGroup();
    if (frame.Look == Style::Box)
    {
        const float padding = k_BoxPadding * s_Pass.Scale;
        const float height = ImGui::GetItemRectMax().y - frame.Start.y + padding;
        ImGui::GetStateStorage()->SetFloat(frame.Id, height);
        ImGui::SetCursorScreenPos(frame.Start);
        ImGui::Dummy({frame.Available, height});
    }
    Placed({});
}

void Space(float points)
{
    RequirePass();
    const Frame* frame = Top();
    const float pixels = points * s_Pass.Scale;
    Place({}, pixels);
    ImGui::Dummy(frame && frame->Row ? ImVec2(pixels, 0)
                                     : ImVec2(0, std::max(pixels - ImGui::GetStyle().ItemSpacing.y, 0.0f)));
    Placed({});
}

void FlexibleSpace()
{
    RequirePass();
    const Size flexible = Flexible();
    const float width = Place(flexible, 0);
    const Frame* frame = Top();
    ImGui::Dummy(frame && frame->Row ? ImVec2(width, 0) : ImVec2(0, 0));
    Placed(flexible);
}

Vector2 BeginScrollView(Vector2 position, Size size)
{
    RequirePass();
    const float width = Place(size.Width > 0 || size.Flexible ? size : Size{.Flexible = true}, 0);
    float height = size.Height * s_Pass.Scale;
    const ImGuiWindow& outer = *ImGui::GetCurrentWindow();
    if (height <= 0 && (outer.Flags & ImGuiWindowFlags_ChildWindow) != 0)
    {
        // Inside another view, one that takes what is left keeps a part of what that view shows, so that however
        // much lies above it, the other view scrolls it into sight and it has room to scroll its own content.
        height = std::max(ImGui::GetContentRegionAvail().y + height, outer.InnerRect.GetHeight() * k_LeastShownPart);
    }
    const ImGuiID id = NextId();
    ImGui::BeginChild(id, {width, height}, false, ImGuiWindowFlags_HorizontalScrollbar);
    s_Pass.Frames.push_back({.Id = id});

    // A position other than the one handed out in the pass before is the caller's: it moves the view.
    ImGuiStorage& storage = *ImGui::GetStateStorage();
    const ImGuiID key = ImGui::GetID("##position");
    const Vector2 last(storage.GetFloat(key, 0), storage.GetFloat(key + 1, 0));
    // Clamped here: the GUI library turns a position beyond its range into a whole number, which would overflow.
    const auto clamped = [](float points, float maximum) {
        return std::isfinite(points) ? std::clamp(points * s_Pass.Scale, 0.0f, std::max(maximum, 0.0f))
                                     : std::max(maximum, 0.0f);
    };
    if (position.x != last.x)
        ImGui::SetScrollX(clamped(position.x, ImGui::GetScrollMaxX()));
    if (position.y != last.y)
        ImGui::SetScrollY(clamped(position.y, ImGui::GetScrollMaxY()));

    // A finger drags the content, as on a phone.
    const ImGuiIO& io = ImGui::GetIO();
    if (ImGui::IsWindowHovered() && ImGui::IsMouseDragging(ImGuiMouseButton_Left, 6 * s_Pass.Scale) &&
        !ImGui::IsAnyItemActive())
        ImGui::SetScrollY(ImGui::GetScrollY() - io.MouseDelta.y);

    const Vector2 now(ImGui::GetScrollX() / s_Pass.Scale, ImGui::GetScrollY() / s_Pass.Scale);
    storage.SetFloat(key, now.x);
    storage.SetFloat(key + 1, now.y);
    return now;
}

void EndScrollView()
{
    RequirePass();
    if (s_Pass.Frames.empty())
        throw InvalidOperationException("EndScrollView without BeginScrollView");
    s_Pass.Frames.pop_back();
    ImGui::EndChild();
    Placed({});
}

void Label(std::string_view text, Size size)
{
    RequirePass();
    const float lineHeight = LineHeight();
    const auto lines = static_cast<float>(std::ranges::count(text, '\n') + 1);
    const ImGuiWindow& window = *ImGui::GetCurrentWindow();
    // A label that no one can see is not measured: long lists cost only what they show.
    const bool visible = window.DC.CursorPos.y + lines * lineHeight >= window.ClipRect.Min.y &&
                         window.DC.CursorPos.y <= window.ClipRect.Max.y;
    const ImVec2 natural = visible ? LayOut(text, {0, 0}, nullptr) : ImVec2(0, lines * lineHeight);
    const float width = Place(visible ? Holding(size, natural.x) : size, natural.x);
    ImGui::Dummy({width, HeightOf(size, natural.y)});
    if (ImGui::IsItemVisible())
    {
        Record(text, natural.x);
        ImDrawList& list = *ImGui::GetWindowDrawList();
        const ImVec2 min = ImGui::GetItemRectMin();
        const ImVec2 max = ImGui::GetItemRectMax();
        list.PushClipRect(min, max, true);
        LayOut(text, {std::floor(min.x), std::floor(min.y + (max.y - min.y - natural.y) / 2)}, &list);
        list.PopClipRect();
    }
    Placed(size);
}

bool Button(std::string_view text, Size size)
{
    RequirePass();
    return ButtonWith(text, size, nullptr);
}

bool Button(Rect area, std::string_view text)
{
    RequirePass();
    const float scale = s_Pass.Scale;
    if (s_Pass.Windows.empty() && !s_Pass.ScreenOpen)
    {
        ApplyStyle();
        const ImGuiIO& io = ImGui::GetIO();
        ImGui::SetNextWindowPos({0, 0}, ImGuiCond_Always);
        ImGui::SetNextWindowSize(io.DisplaySize, ImGuiCond_Always);
        ImGui::Begin("##screen", nullptr,
                     ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoSavedSettings |
                         ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoFocusOnAppearing |
                         ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoMove);
        s_Pass.ScreenOpen = true;
        s_Pass.NextId = 0;
    }
    // Placed where it says, whatever row or column is open.
    std::vector<Frame> frames;
    std::swap(frames, s_Pass.Frames);
    const ImVec2 origin = s_Pass.Windows.empty() ? ImVec2(0, 0) : ImGui::GetWindowPos();
    const ImVec2 cursor = ImGui::GetCursorScreenPos();
    ImGui::SetCursorScreenPos({origin.x + area.Min.x * scale, origin.y + area.Min.y * scale});
    const bool pressed = ButtonWith(text, Fixed(area.Size.x, area.Size.y), nullptr);
    ImGui::SetCursorScreenPos(cursor);
    std::swap(frames, s_Pass.Frames);
    return pressed;
}

bool RepeatButton(std::string_view text, Size size)
{
    RequirePass();
    bool held = false;
    ButtonWith(text, size, &held);
    return held;
}

bool Toggle(bool value, std::string_view text, Size size, Style style)
{
    RequirePass();
    if (style == Style::Button)
        return ButtonWith(text, size, nullptr, value) ? !value : value;

    const float lineHeight = LineHeight();
    const float box = lineHeight - 2 * s_Pass.Scale;
    const ImGuiWindow& window = *ImGui::GetCurrentWindow();
    const auto lines = static_cast<float>(std::ranges::count(text, '\n') + 1);
    const bool visible = window.DC.CursorPos.y + lines * lineHeight + FramePadding().y * 2 >= window.ClipRect.Min.y &&
                         window.DC.CursorPos.y <= window.ClipRect.Max.y;
    const float gap = ImGui::GetStyle().ItemInnerSpacing.x;
    if (!visible)
    {
        // Only its room is taken: long lists cost little more than what they show.
        const float width = Place(size, box + gap + FramePadding().x * 2);
        ++s_Pass.NextId;
        ImGui::ItemSize({width, HeightOf(size, std::max(lines * lineHeight, box) + FramePadding().y * 2)});
        Placed(size);
        return value;
    }
    const ImVec2 textSize = LayOut(text, {0, 0}, nullptr);
    const bool pressed = PressBehaviour(size, box + gap + textSize.x + FramePadding().x * 2,
                                        std::max(textSize.y, box) + FramePadding().y * 2, nullptr, text);
    const bool result = pressed ? !value : value;
    if (ImGui::IsItemVisible())
    {
        ImDrawList& list = *ImGui::GetWindowDrawList();
        const ImVec2 min = ImGui::GetItemRectMin();
        const ImVec2 max = ImGui::GetItemRectMax();
        if (result)
            list.AddRectFilled(min, max, ImGui::GetColorU32(ImGuiCol_Header), ImGui::GetStyle().FrameRounding);
        else if (ImGui::IsItemHovered())
            list.AddRectFilled(min, max, ImGui::GetColorU32(ImGuiCol_HeaderHovered, 0.4f));
        const ImVec2 corner{min.x + FramePadding().x, min.y + FramePadding().y + (lineHeight - box) / 2};
        list.AddRectFilled(corner, {corner.x + box, corner.y + box}, ImGui::GetColorU32(ImGuiCol_FrameBg), 2);
        if (result)
            ImGui::RenderCheckMark(&list, {corner.x + box * 0.15f, corner.y + box * 0.15f},
                                   ImGui::GetColorU32(ImGuiCol_CheckMark), box * 0.7f);
        list.PushClipRect(min, max, true);
        LayOut(text, {std::floor(corner.x + box + gap), std::floor(min.y + FramePadding().y)}, &list);
        list.PopClipRect();
    }
    return result;
}

float HorizontalSlider(float value, float minimum, float maximum, Size size)
{
    RequirePass();
    const float width =
        Place(size.Width > 0 ? size : Size{.Height = size.Height, .Flexible = true}, ImGui::GetContentRegionAvail().x);
    ImGui::PushID(++s_Pass.NextId);
    ImGui::SetNextItemWidth(width);
    float edited = std::clamp(value, std::min(minimum, maximum), std::max(minimum, maximum));
    ImGui::SliderFloat("##", &edited, minimum, maximum, "", ImGuiSliderFlags_NoInput);
    Covering(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
    ImGui::PopID();
    Placed(size.Width > 0 ? size : Flexible());
    return ImGui::IsItemEdited() ? edited : value;
}

int Toolbar(int selected, std::span<const std::string> texts, Size size)
{
    RequirePass();
    if (texts.empty())
        return selected;
    const float scale = s_Pass.Scale;
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    float total = size.Width > 0 ? size.Width * scale : ImGui::GetContentRegionAvail().x;
    if (size.MaxWidth > 0)
        total = std::min(total, size.MaxWidth * scale);
    std::vector<float>& widths = s_Pass.Widths;
    widths.clear();
    for (const std::string& text : texts)
        widths.push_back(LayOut(text, {0, 0}, nullptr).x + FramePadding().x * 2);

    int chosen = selected;
    BeginVertical();
    for (std::size_t first = 0; first < texts.size();)
    {
        // As many buttons as their texts let fit on this line, and at least one.
        std::size_t end = first + 1;
        float used = widths[first];
        while (end < texts.size() && used + spacing + widths[end] <= total + k_Slack)
            used += spacing + widths[end++];
        // Equal widths where every text fits in one; otherwise each its text and an equal part of what is left.
        const auto count = static_cast<float>(end - first);
        const float equal = (total - spacing * (count - 1)) / count;
        const bool even =
            std::all_of(widths.begin() + static_cast<std::ptrdiff_t>(first),
                        widths.begin() + static_cast<std::ptrdiff_t>(end), [&](float width) { return width <= equal; });
        const float extra = std::max((total - used) / count, 0.0f);
        BeginHorizontal();
        for (std::size_t i = first; i < end; ++i)
        {
            const float width = even ? equal : widths[i] + extra;
            const bool on = static_cast<int>(i) == selected;
            if (ButtonWith(texts[i], {.Width = std::max(width, 1.0f) / scale, .Height = size.Height}, nullptr, on))
                chosen = static_cast<int>(i);
        }
        EndHorizontal();
        first = end;
    }
    EndVertical();
    return chosen;
}

int SelectionGrid(int selected, std::span<const std::string> texts, int columns, Size size, Style style)
{
    RequirePass();
    if (texts.empty())
        return selected;
    columns = std::max(columns, 1);
    BeginVertical();
    const float available = size.Width > 0 ? size.Width * s_Pass.Scale : ImGui::GetContentRegionAvail().x;
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    const float each =
        std::max((available - spacing * static_cast<float>(columns - 1)) / static_cast<float>(columns), 1.0f) /
        s_Pass.Scale;
    int chosen = selected;
    for (std::size_t row = 0; row < texts.size(); row += static_cast<std::size_t>(columns))
    {
        BeginHorizontal();
        for (std::size_t i = row; i < std::min(texts.size(), row + static_cast<std::size_t>(columns)); ++i)
        {
            const bool on = static_cast<int>(i) == selected;
            const Size cell{.Width = each, .Height = size.Height};
            const bool clicked =
                style == Style::Toggle ? Toggle(on, texts[i], cell) != on : ButtonWith(texts[i], cell, nullptr, on);
            if (clicked)
                chosen = static_cast<int>(i);
        }
        EndHorizontal();
    }
    EndVertical();
    return chosen;
}

std::string TextField(std::string_view name, std::string text, int maxLength, Size size, bool multiLine)
{
    RequirePass();
    const float width = Place(size.Width > 0 ? size : Size{.MaxWidth = size.MaxWidth, .Flexible = true},
                              ImGui::GetContentRegionAvail().x);
    ImGui::PushID(++s_Pass.NextId);
    ImGui::PushFont(FontFor(false));
    NoteGlyphs(text);
    if (multiLine)
        ImGui::InputTextMultiline("##", &text, {width, HeightOf(size, LineHeight() * 3)});
    else
    {
        ImGui::SetNextItemWidth(width);
        ImGui::InputText("##", &text);
    }
    ImGui::PopFont();
    ImGui::PopID();
    Covering(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
    if (ImGui::IsItemActive())
    {
        s_Pass.FocusSeen = true;
        if (s_Pass.Focused != name)
            s_Pass.Focused = name;
    }
    Placed(size.Width > 0 ? size : Flexible());
    if (maxLength >= 0 && text.size() > static_cast<std::size_t>(maxLength))
    {
        // Cut at a character's start, so that the text stays UTF-8.
        std::size_t cut = static_cast<std::size_t>(maxLength);
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut;
        text.resize(cut);
    }
    return text;
}

const std::string& FocusedControl()
{
    return s_Pass.Focused;
}

void ClearFocus()
{
    RequirePass();
    ImGui::ClearActiveID();
    s_Pass.Focused.clear();
}

void SetFontSize(float points)
{
    s_Pass.FontSize = std::isfinite(points) ? std::max(points, 0.0f) : 0;
}

void SetBackgroundColor(std::optional<Color> color)
{
    s_Pass.Background = color;
}

void SetScrollbarSize(float points)
{
    RequirePass();
    s_Pass.ScrollbarSize = std::max(points, 0.0f);
    ImGui::GetStyle().ScrollbarSize =
        s_Pass.ScrollbarSize > 0 ? s_Pass.ScrollbarSize * s_Pass.Scale : 10 * s_Pass.Scale;
}

std::optional<Rect> FindControl(std::string_view text)
{
    const std::size_t hash = HashVisible(text);
    for (const Control& control : s_Pass.Controls)
    {
        if (control.Hash == hash)
            return control.Area;
    }
    return std::nullopt;
}

float TextWidth(std::string_view text)
{
    RequirePass();
    return LayOut(text, {0, 0}, nullptr).x / s_Pass.Scale;
}

std::vector<Rect> FindControls(std::string_view text)
{
    const std::size_t hash = HashVisible(text);
    std::vector<Rect> found;
    for (const Control& control : s_Pass.Controls)
    {
        if (control.Hash == hash)
            found.push_back(control.Area);
    }
    return found;
}

bool IsPointerOver()
{
    return ImGui::GetCurrentContext() && ImGui::GetIO().WantCaptureMouse;
}

bool Covers(Vector2 position)
{
    // Areas older than the frame before are of windows that are no longer drawn.
    const Cover& covered = s_Pass.Covered;
    if (covered.Frame < Time::FrameCount() - 1)
        return false;
    return std::ranges::any_of(covered.Areas, [&](const Rect& area) { return area.Contains(position); });
}

std::vector<std::string> CutTexts()
{
    return s_Pass.Cut;
}

std::string StripTags(std::string_view text)
{
    std::string plain;
    ForEachRun(text, 0, [&](const Run& run) { plain += run.Text; });
    return plain;
}

} // namespace Engine::Gui

namespace Engine
{

void GuiSystem::BeginPass()
{
    const int frame = ImGui::GetFrameCount();
    if (frame != Gui::s_Pass.FrameNumber)
    {
        Gui::s_Pass.FrameNumber = frame;
        Gui::s_Pass.Controls.clear();
        Gui::s_Pass.Cut.clear();
        if (!Gui::s_Pass.FocusSeen)
            Gui::s_Pass.Focused.clear();
        Gui::s_Pass.FocusSeen = false;
    }
    Gui::s_Pass.Scale = 1;
    Gui::s_Pass.Background.reset();
    Gui::s_Pass.ScrollbarSize = 0;
    Gui::s_Pass.FontSize = 0;
    Gui::s_Pass.Frames.clear();
    Gui::s_Pass.Windows.clear();
}

void GuiSystem::SkipFrame()
{
    Gui::s_Pass.Controls.clear();
    Gui::s_Pass.Cut.clear();
    Gui::s_Pass.Covered.Areas.clear();
}

} // namespace Engine

namespace Engine
{

namespace
{

/// The exception that left them open has been logged.
void IgnoreRecovery(void* /*user*/, const char* /*format*/, ...) {}

} // namespace

void GuiSystem::EndPass()
{
    if (std::exchange(Gui::s_Pass.ScreenOpen, false))
        ImGui::End();
    if (Gui::s_Pass.Windows.empty() && Gui::s_Pass.Frames.empty())
        return;
    ImGui::ErrorCheckEndFrameRecover(&IgnoreRecovery);
    Gui::s_Pass.Windows.clear();
    Gui::s_Pass.Frames.clear();
}

} // namespace Engine
