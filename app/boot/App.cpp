#include "app/core/App.h"

namespace TqGame::AOT
{
namespace
{

bool s_Running = false;

} // namespace

bool App::Running()
{
    return s_Running;
}

} // namespace TqGame::AOT
