#pragma once

#include "sample/ui/Page.h"
#include "ui/UIRoot.h"

namespace Sample
{

/// A weapon to drag. Its node's user data is the id of its name.
class Weapon final : public UIBase, public TqGame::UI::IDraggable
{
public:
    static constexpr UIComponentAttribute k_Attribute{6};

    [[nodiscard]] bool GetActive() const override { return active(); }
    void OnBeginDrag(TqGame::UI::DragManager& drag, const Engine::PointerEvent& event) override;
    void OnDrag(TqGame::UI::DragManager& drag, const Engine::PointerEvent&) override { drag.Update(); }
    void OnEndDrag(TqGame::UI::DragManager& drag, const Engine::PointerEvent&) override { drag.Clear(); }
};

/// Shows the weapon that was dropped on it last.
class WeaponSlot final : public UIBase, public TqGame::UI::IDroppable
{
public:
    static constexpr UIComponentAttribute k_Attribute{7};

    [[nodiscard]] bool GetActive() const override { return active(); }
    void OnDrop(TqGame::UI::DragManager& drag, const Engine::PointerEvent& event) override;
};

class ArmoryPanel final : public SubPanel
{
public:
    static constexpr UIComponentAttribute k_Attribute{3};
};

class ArmoryPage final : public Page<ArmoryPanel>
{
};

} // namespace Sample
