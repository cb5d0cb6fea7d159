/*
 * Scrolls a list to a given item and shares drags with the parent. LocateItem turns an index into
 * a slot, and the display computes how far the content must move, limits that to the content's
 * bounds and either jumps or lets LateUpdate glide there. Drags across the scroll axis switch the
 * scroll view off and go upward until the drag ends.
 */
#include "ui/UIList.h"

#include "engine/core/Time.h"
#include "engine/scene/Template.h"

namespace TqGame::UI
{

using namespace Engine;

namespace
{

const ComponentRegistration<UIListDisplay> k_UIListDisplay;

} // namespace

void UIList::LocateItem(std::int32_t index, Vector2 pivot, float delay) const
{
    Layouts::RebuildMarked(); // slots that were just added have no place yet
    if (index < 0 || index >= Deref(m_Grid, "list's grid").Count())
        return Log::Error("Index out of range.");
    m_UIListDisplay->ScrollToView(*m_Grid->Wrappers()[index], pivot, delay);
}

void UIList::OnInitInternal()
{
    m_Grid = GetChild<UIGrid>();
    m_UIListDisplay = Display().As<UIListDisplay>();
    // The grid turns virtual here, before later SetCount calls decide whether to fill slots at
    // once.
    if (m_UIListDisplay->Virtual())
        Deref(m_Grid, "list's grid").SetVirtual(Deref(GetComponent<ScrollView>(), "list's scroll view").Viewport());
}

void UIListDisplay::ScrollToView(const ItemWrapper& wrapper, Vector2 pivot, float delay)
{
    const Handle<RectTransform> content = Scroll().Content();
    if (!content || glm::any(glm::isinf(wrapper.GetRect(Scroll().Viewport()).Min)))
        return;
    Vector2 delta = CalculateDelta(wrapper, pivot);
    ClampContentAnchoredPosition(delta);

    // Stops the scroll view's own movement, which would compete with the glide. With a delay of 0
    // the content jumps here, and LateUpdate has nothing to do because 0 < 0 is false.
    Scroll().StopMovement();
    m_Delay = delay;
    m_Duration = 0;
    m_Target = content->AnchoredPosition() + delta;
    if (delay <= 0)
        content->SetAnchoredPosition(m_Target);
}

Vector2 UIListDisplay::CalculateDelta(const ItemWrapper& wrapper, Vector2 pivot) const
{
    const ScrollView& scroll = Scroll();
    const Rect view = scroll.Viewport().LocalRect();
    const Rect item = wrapper.GetRect(scroll.Viewport());
    // With a view from 0 to 400 and an item from 500 to 600, pivot 0 gives 0 - 500 = -500 and
    // pivot 1 gives 400 - 600 = -200. Pivot 0.5 gives -350, which puts the item at 150 to 250, in
    // the middle.
    Vector2 delta = glm::mix(view.Min - item.Min, view.Max() - item.Max(), Vector2(Clamp01(pivot.x), Clamp01(pivot.y)));

    // With a single axis, that axis takes the longer of the two distances.
    const bool horizontal = scroll.Scrolls(Axis::Horizontal);
    const bool vertical = scroll.Scrolls(Axis::Vertical);
    if (vertical && !horizontal)
        delta = {0, std::abs(delta.x) > std::abs(delta.y) ? delta.x : delta.y};
    else if (horizontal && !vertical)
        delta = {std::abs(delta.y) > std::abs(delta.x) ? delta.y : delta.x, 0};

    for (const Axis axis : {Axis::Horizontal, Axis::Vertical})
    {
        // Content smaller than the view does not move on that axis.
        if (scroll.Scrolls(axis) && view.Size[IndexOf(axis)] > scroll.Content()->Size()[IndexOf(axis)])
            delta[IndexOf(axis)] = 0;
    }
    return delta;
}

void UIListDisplay::ClampContentAnchoredPosition(Vector2& delta) const
{
    const ScrollView& scroll = Scroll();
    const Rect view = scroll.Viewport().LocalRect();
    const Rect content = scroll.Content()->BoundsIn(scroll.Viewport());
    for (const Axis axis : {Axis::Horizontal, Axis::Vertical})
    {
        const glm::length_t i = IndexOf(axis);
        // With a view from 0 to 400 and content from -100 to 900, the move must stay between 400 -
        // 900 = -500 and 0 + 100 = 100, so -700 becomes -500.
        if (scroll.Scrolls(axis) && scroll.Content()->Size()[i] >= view.Size[i])
            delta[i] = std::min(std::max(delta[i], view.Max()[i] - content.Max()[i]), view.Min[i] - content.Min[i]);
    }
}

void UIListDisplay::OnPotentialDrag(const PointerEvent& event)
{
    if (MayPassOn(event))
        PassOn(&IDragHandler::OnPotentialDrag, event);
}

void UIListDisplay::OnBeginDrag(const PointerEvent& event)
{
    if (!MayPassOn(event))
        return;
    const Vector2 move = glm::abs(event.Delta);
    // In a vertical list a move of (3, 8) stays here, while (8, 3) goes to the parent. So does an
    // exact diagonal, since both comparisons are strict.
    if ((Scroll().Scrolls(Axis::Horizontal) && move.x > move.y) ||
        (Scroll().Scrolls(Axis::Vertical) && move.x < move.y))
        return;
    m_PassingOn = true;
    // The disabled scroll view also tells OnDrag and OnEndDrag that the parent has this drag.
    Scroll().SetEnabled(false);
    PassOn(&IDragHandler::OnBeginDrag, event);
}

void UIListDisplay::OnDrag(const PointerEvent& event)
{
    if (MayPassOn(event) && !Scroll().Enabled())
        PassOn(&IDragHandler::OnDrag, event);
}

void UIListDisplay::OnEndDrag(const PointerEvent& event)
{
    if (!MayPassOn(event) || Scroll().Enabled())
        return;
    m_PassingOn = false;
    Scroll().SetEnabled(true);
    PassOn(&IDragHandler::OnEndDrag, event);
}

void UIListDisplay::Read(const Field& field)
{
    UIDisplay::Read(field);
    field.Read("virtual", m_Virtual);
    field.Read("penetrate", m_Penetrate);
}

void UIListDisplay::LateUpdate()
{
    if (!(m_Duration < m_Delay))
        return;
    m_Duration += Time::Delta();
    RectTransform& content = *Scroll().Content();
    // Starts from the current position with a growing share. Over 0.3 seconds in steps of 0.1 the
    // shares are 1/3, 2/3 and 1, so a way from 0 to 300 passes 100 and about 233.
    content.SetAnchoredPosition(Lerp(content.AnchoredPosition(), m_Target, m_Duration / m_Delay));
}

void UIListDisplay::OnDisable()
{
    // The end of that drag will never arrive.
    if (const Handle<ScrollView> scroll = Owner().GetComponent<ScrollView>();
        scroll && std::exchange(m_PassingOn, false))
        scroll->SetEnabled(true);
    UIDisplay::OnDisable();
}

ScrollView& UIListDisplay::Scroll() const
{
    return Deref(Owner().GetComponent<ScrollView>(), "list's scroll view");
}

bool UIListDisplay::MayPassOn(const PointerEvent& event) const
{
    return m_Penetrate && event.Which == MouseButton::Left && Owner().GetComponent<ScrollView>();
}

void UIListDisplay::PassOn(DragStep step, const PointerEvent& event) const
{
    if (Parent())
        Pointers::Bubble<IDragHandler>(Parent()->Owner(), step, event);
}

} // namespace TqGame::UI
