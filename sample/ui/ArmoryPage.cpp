/*
 * Carries a weapon's id from the dragged node to a slot through the drag manager's user data.
 */
#include "sample/ui/ArmoryPage.h"

namespace Sample
{

using namespace Engine;
using namespace TqGame::UI;

void Weapon::OnBeginDrag(DragManager& drag, const PointerEvent&)
{
    const std::string id = GetUserData().value_or("");
    const auto origin = TqGame::AOT::App::Asset()->LoadAsset<Template>("DraggedItem");
    const auto image = UIUtility::CreateUIBase<UIBase>(UIGlobal::UIRoot().get(), origin);
    image->GetChild<UILabel>()->Localize(id);
    drag.Clear();
    drag.SetTarget(image);
    drag.SetUserData(id);
}

void WeaponSlot::OnDrop(DragManager& drag, const PointerEvent&)
{
    // The pointer form of the cast gives null for anything but a string, so such a drop changes
    // nothing. "sword" shows the text "sword_equipped".
    if (const auto* id = std::any_cast<std::string>(&drag.UserData()))
        GetChild<UILabel>()->Localize(*id + "_equipped");
}

} // namespace Sample
