#pragma once

#include "engine/canvas/ScrollView.h"
#include "ui/UIGrid.h"

namespace TqGame::UI
{

class UIListDisplay;

/// A scroll view around one grid.
class UIList : public UIBase
{
public:
    [[nodiscard]] const std::shared_ptr<UIGrid>& grid() const { return m_Grid; }

    /// Scrolls to the item within `delay` seconds. A pivot of 0 puts it at the viewport's minimum edge, 1 at its
    /// maximum edge. A bad index is logged.
    void LocateItem(std::int32_t index, Engine::Vector2 pivot, float delay) const;

protected:
    void OnInitInternal() override;

private:
    std::shared_ptr<UIGrid> m_Grid;
    Engine::Handle<UIListDisplay> m_UIListDisplay;
};

/// With "penetrate", a drag that runs across the scroll axis goes to the parent, such as a pager around the list.
class UIListDisplay final : public DisplayOf<UIList>, public Engine::IDragHandler
{
public:
    [[nodiscard]] bool Virtual() const { return m_Virtual; }

    /// Nothing for a slot that has no place.
    void ScrollToView(const ItemWrapper& wrapper, Engine::Vector2 pivot, float delay);

    /// How far the content must move to show the slot at `pivot`.
    [[nodiscard]] Engine::Vector2 CalculateDelta(const ItemWrapper& wrapper, Engine::Vector2 pivot) const;

    /// Shortens the move so that the content still covers the viewport, where it is large enough to.
    void ClampContentAnchoredPosition(Engine::Vector2& delta) const;

    void OnPotentialDrag(const Engine::PointerEvent& event) override;
    void OnBeginDrag(const Engine::PointerEvent& event) override;
    void OnDrag(const Engine::PointerEvent& event) override;
    void OnEndDrag(const Engine::PointerEvent& event) override;
    void Read(const Engine::Field& field) override;

private:
    using DragStep = void (Engine::IDragHandler::*)(const Engine::PointerEvent&);

    void LateUpdate() override;
    void OnDisable() override;

    [[nodiscard]] Engine::ScrollView& Scroll() const;
    [[nodiscard]] bool MayPassOn(const Engine::PointerEvent& event) const;
    void PassOn(DragStep step, const Engine::PointerEvent& event) const;

    bool m_Virtual = false;
    bool m_Penetrate = false;
    bool m_PassingOn = false; ///< The scroll view is off while the parent has the drag.
    float m_Delay = 0;
    float m_Duration = 0; ///< Of the delay, so far.
    Engine::Vector2 m_Target{0};
};

} // namespace TqGame::UI
