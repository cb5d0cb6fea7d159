#pragma once

#include "engine/math/Math.h"

#include <vector>

struct ImFont;

namespace Engine
{

class GuiComponent;

/// What the controls need of the context that runs them: the fonts, the glyphs that are loaded, and the passes.
class GuiSystem
{
public:
    static void Add(GuiComponent& component);
    static void Remove(GuiComponent& component);
    static void Draw(GuiComponent& component);

    /// The regular or bold font for text at `pixels`, made for the next pass when there is none yet.
    [[nodiscard]] static ImFont* Font(float pixels, bool bold);

    /// Notes a character that the fonts lack, for the next pass.
    static void Need(std::uint32_t codepoint);
    [[nodiscard]] static bool Has(std::uint32_t codepoint);

    /// The screen's height in pixels, which turns the GUI's top-left places into the input's bottom-left ones.
    [[nodiscard]] static float ScreenHeight();

    /// Whether components are drawing now.
    [[nodiscard]] static bool Passing();

    /// For the controls: what a pass starts from.
    static void BeginPass();

    /// For the controls: closes what a component that threw left open.
    static void EndPass();

    /// For the controls: a frame in which no component draws, so that nothing of the one before is found or covers.
    static void SkipFrame();
};

} // namespace Engine
