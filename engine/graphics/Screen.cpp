/*
 * Holds the display's size, safe area and density as shared state.
 */
#include "engine/graphics/Screen.h"

namespace Engine::Screen
{
namespace
{

Int2 s_Size{1280, 720};
std::optional<Rect> s_SafeArea;
float s_Dpi = 0;

} // namespace

Int2 Size()
{
    return s_Size;
}

void SetSize(Int2 size)
{
    s_Size = glm::max(size, Int2(1));
}

Rect SafeArea()
{
    // Worked out on each call, so an unset area follows later resizes.
    return s_SafeArea.value_or(Rect{Vector2(0), s_Size});
}

void SetSafeArea(std::optional<Rect> area)
{
    s_SafeArea = area;
}

float Dpi()
{
    return s_Dpi;
}

void SetDpi(float dpi)
{
    s_Dpi = dpi;
}

} // namespace Engine::Screen
