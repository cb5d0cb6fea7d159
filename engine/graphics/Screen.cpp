#include "engine/graphics/Screen.h"

namespace Engine::Screen
{
namespace
{

Int2 s_Size{1280, 720};

} // namespace

Int2 Size()
{
    return s_Size;
}

void SetSize(Int2 size)
{
    s_Size = glm::max(size, Int2(1));
}

} // namespace Engine::Screen
