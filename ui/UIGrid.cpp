/*
 * Keeps one slot per item and fills the slots with elements from pools that are keyed by template
 * name. SetCount, Insert and RemoveAt change the slots and end in Layout, which asks for a
 * rebuild; the rebuild then calls back through UIGridDisplay for sizes and placements. In virtual
 * mode slots stay empty until a pass before rendering finds those in a window around the viewport
 * and spawns their elements. Hooks may run while elements come and go, so slots are held by value
 * and checked again afterwards.
 */
#include "ui/UIGrid.h"

#include "engine/canvas/Canvas.h"
#include "engine/scene/Template.h"
#include "engine/tasks/Wait.h"
#include "foundation/collections/ObjectPool.h"
#include "ui/UIBasePool.h"
#include "ui/UIButton.h"

namespace TqGame::UI
{

using namespace Engine;

namespace
{

const ComponentRegistration<UIGridDisplay> k_UIGridDisplay;

constexpr float k_WindowScale = 1.5f; ///< Of the viewport, so that slots are filled before they show.

Collections::ObjectPool<ItemWrapper> s_WrapperPool([] { return std::make_shared<ItemWrapper>(); });

} // namespace

std::shared_ptr<ItemWrapper> ItemWrapper::New(Handle<RectTransform> content)
{
    std::shared_ptr<ItemWrapper> wrapper = s_WrapperPool.Get();
    wrapper->m_Content = content;
    return wrapper;
}

// Lets go of the element without recycling it, so a caller that wants it back in its pool runs
// RemoveItemInternal first.
void ItemWrapper::Release(std::shared_ptr<ItemWrapper> wrapper)
{
    Deref(wrapper, "slot").m_Item.reset();
    wrapper->Clear();
    s_WrapperPool.Release(std::move(wrapper));
}

void ItemWrapper::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size)
{
    if (IsLive(m_Item))
        m_Item->rectTransform()->SetInsetAndSizeFromParentEdge(edge, inset, size);

    const glm::length_t i = IndexOf(AxisOf(edge));
    const Rect content = m_Content->LocalRect();
    m_Size[i] = size;
    // Right and Top measure back from the maximum. With content from 0 to 300, inset 10 and size
    // 50, Right gives 300 - 10 - 50 = 240, and Left gives 0 + 10 = 10.
    m_Position[i] = edge == Edge::Right || edge == Edge::Top ? content.Max()[i] - inset - size : content.Min[i] + inset;
    m_Operations.push_back({edge, inset, size});
}

void ItemWrapper::Update() const
{
    for (std::size_t i = 0; i < m_Operations.size() && IsLive(m_Item); ++i)
    {
        // The copy and the repeated size test keep the loop valid if moving the element changes
        // the list.
        const Operation operation = m_Operations[i];
        m_Item->rectTransform()->SetInsetAndSizeFromParentEdge(operation.Edge, operation.Inset, operation.Size);
    }
}

Rect ItemWrapper::GetRect(const RectTransform& root) const
{
    if (IsLive(m_Item))
        return m_Item->rectTransform()->BoundsIn(root);
    // For an empty slot, one axis without a placement is enough to lie nowhere, so it cannot
    // overlap a finite window.
    if (glm::any(glm::isinf(m_Position)))
        return {k_Nowhere, m_Size};
    const Vector3 world = m_Content->GetTransform().TransformPoint({m_Position, 0});
    return {root.GetTransform().InverseTransformPoint(world), m_Size};
}

bool ItemWrapper::Overlaps(const RectTransform& viewport, Rect rect) const
{
    const Rect own = GetRect(viewport);
    // Strict on both sides: a slot from 0 to 100 does not overlap a window that starts at 100.
    return glm::all(glm::lessThan(own.Min, rect.Max())) && glm::all(glm::lessThan(rect.Min, own.Max()));
}

void ItemWrapper::Clear()
{
    m_Size = Vector2(0);
    m_Position = k_Nowhere;
    m_Operations.clear();
}

std::span<const std::shared_ptr<Template>> UIGrid::Origins() const
{
    return Deref(Display().As<UIGridDisplay>(), "grid's display").Origins();
}

// Slots come and go at the end, so the others keep their index. With index 4 of 5 selected,
// SetCount(4) resets the selection to -1.
void UIGrid::SetCount(std::int32_t count)
{
    if (count < 0)
        throw ArgumentOutOfRangeException("A grid cannot have a negative number of items.");
    if (!*this)
        return;
    if (m_SelectedIndex >= count)
        m_SelectedIndex = -1;
    while (Count() > count)
        DropSlot(Count() - 1);
    while (Count() < count)
        m_Wrappers.push_back(ItemWrapper::New(rectTransform()));

    for (std::int32_t i = 0; i < Count(); ++i)
    {
        const Slot wrapper = m_Wrappers[i];
        const std::shared_ptr<Template> origin = OriginFor(i);
        if (IsVirtual())
            RemoveItemInternal(wrapper);
        else
            Render(i, AddItemInternal(wrapper, i, origin));
    }
    Layout();
}

std::shared_ptr<UIBase> UIGrid::Insert(std::int32_t index, const std::shared_ptr<Template>& origin)
{
    if (IsVirtual() || !*this)
        return nullptr;
    std::ignore = Deref(origin, "item template");
    const Slot wrapper = ItemWrapper::New(rectTransform());
    // The limit is one above the size, so index == Count() appends. AddItemInternal gives up on a
    // slot that is not in the list yet.
    m_Wrappers.insert(m_Wrappers.begin() + CheckIndex(index, m_Wrappers.size() + 1), wrapper);
    // With 2 selected, an insert at 1 or 2 makes it 3. This precedes the fill, because ActiveItem
    // compares the new index with the selection.
    if (m_SelectedIndex >= index)
        ++m_SelectedIndex;

    std::shared_ptr<UIBase> item = AddItemInternal(wrapper, index, origin);
    Layout();
    return item;
}

void UIGrid::RemoveAt(std::int32_t index)
{
    if (IsVirtual())
        return;
    std::ignore = CheckIndex(index, m_Wrappers.size());
    // With 3 selected, removing 1 leaves 2 selected, removing 3 leaves none and removing 4 changes
    // nothing.
    if (m_SelectedIndex >= index)
        m_SelectedIndex = m_SelectedIndex == index ? -1 : m_SelectedIndex - 1;
    DropSlot(index);
    Layout();
}

void UIGrid::RemoveAll()
{
    if (IsVirtual())
        return;
    // The list is emptied first, so a hook that runs during recycling sees a grid without slots.
    for (Slot& wrapper : std::exchange(m_Wrappers, {}))
    {
        RemoveItemInternal(wrapper);
        ItemWrapper::Release(std::move(wrapper));
    }
    m_LastIndex = 0;
    m_SelectedIndex = -1;
}

std::shared_ptr<UIBase> UIGrid::GetItemByIndex(std::int32_t index) const
{
    if (HasSlot(index))
        return m_Wrappers[index]->Item();
    Log::Error("Index out of range.");
    return nullptr;
}

std::int32_t UIGrid::GetIndexByItem(const UIBase& item) const
{
    const auto found = std::ranges::find_if(m_Wrappers, [&](const Slot& slot) { return slot->Item().get() == &item; });
    return found == m_Wrappers.end() ? -1 : static_cast<std::int32_t>(found - m_Wrappers.begin());
}

bool UIGrid::SetSelectedIndex(std::int32_t index)
{
    if (!HasSlot(index) || index == m_SelectedIndex)
        return false;
    // The new index is stored first, so hooks of either button already see it. If a virtual slot
    // is empty, the result is false although the selection moved; ActiveItem passes the check on
    // when the slot is filled.
    if (const std::int32_t old = std::exchange(m_SelectedIndex, index); old >= 0)
        SetCheck(old, false);
    return SetCheck(index, true);
}

bool UIGrid::SetCheck(std::int32_t index, bool on) const
{
    const auto button = std::dynamic_pointer_cast<UIButton>(GetItemByIndex(index));
    return IsLive(button) && button->SetCheck(on);
}

void UIGrid::InvokeItemClick(UIBase& item) const
{
    if (onItemClick)
        onItemClick(item);
}

void UIGrid::SetVirtual(const RectTransform& viewport)
{
    if (IsVirtual())
        return;
    m_Viewport = viewport;
    const Vector2 size = viewport.Size() * k_WindowScale;
    // A viewport from 0 to 400 has its centre at 200 and a window size of 600, so the window runs
    // from -100 to 500.
    m_ViewportRect = {viewport.LocalRect().Center() - size / 2.0f, size};
}

void UIGrid::Layout()
{
    if (!active())
        return;
    transform()->SetHasChanged(true);
    // With 12 stored and 5 slots left, the search start becomes 4. An empty grid yields -1, which
    // the next call turns into 0.
    m_LastIndex = m_LastIndex < 0 ? 0 : std::min(m_LastIndex, Count() - 1);
    // During a rebuild the request waits for the next frame.
    if (Layouts::IsRebuilding())
        std::ignore = StartRoutine(MarkLayoutNextFrame());
    else
        Layouts::MarkForRebuild(*rectTransform());
}

float UIGrid::CalculateLayoutInputHorizontal() const
{
    const SizeHandle& handle = calculateLayoutInputHorizontalHandle;
    return handle ? handle(*rectTransform(), Count()) : rectTransform()->Size().x;
}

float UIGrid::CalculateLayoutInputVertical() const
{
    const SizeHandle& handle = calculateLayoutInputVerticalHandle;
    return handle ? handle(*rectTransform(), Count()) : rectTransform()->Size().y;
}

void UIGrid::SetLayoutHorizontal()
{
    // Wipes both axes, so this pass has to run before the vertical one, whose placements would
    // otherwise be lost.
    for (const Slot& wrapper : m_Wrappers)
        wrapper->Clear();
    PlaceSlots(setLayoutHorizontalHandle);
}

void UIGrid::SetLayoutVertical()
{
    PlaceSlots(setLayoutVerticalHandle);
}

// The changed flag spares an idle grid the search. One visible slot is found, then both walks go
// outward until a slot is hidden or missing. From last index 10 with slots 14 to 20 in view, the
// search reaches 14 and the walks stop at 21 and 13.
void UIGrid::UpdateVirtualViewInternal()
{
    if (!m_Viewport || !*this || !transform()->HasChanged() || !active())
        return;
    transform()->SetHasChanged(false);

    // Done first, so that the pools can hand these elements to the slots that came into view.
    EmptyHiddenSlots();
    if (!FindVisibleSlot())
        return;
    // Copied because filling slots moves m_LastIndex, and the downward walk must start from the
    // same slot as the upward one.
    const std::int32_t found = m_LastIndex;
    for (const std::int32_t step : {1, -1})
    {
        std::int32_t index = found + step;
        while (UpdateWrapperVisible(index))
            index += step;
    }
}

void UIGrid::OnInitInternal()
{
    for (const std::shared_ptr<Template>& origin : Origins())
    {
        if (!origin)
            continue;
        // RemoveItemInternal finds the pool by the element's name, so two templates cannot share
        // one.
        if (m_Pools.contains(origin->Name()))
            throw ArgumentException(Format("Two item templates are named '{0}'.", origin->Name()));
        m_Pools[origin->Name()] = UIBasePool::Create(origin);
    }
    // Children that already exist become the first slots. On removal, one whose name matches no
    // pool is disposed.
    for (const auto& child : FindAll([](UIBase&) { return true; }))
    {
        const Slot wrapper = m_Wrappers.emplace_back(ItemWrapper::New(rectTransform()));
        ActiveItem(wrapper, child, Count() - 1);
    }
}

void UIGrid::OnDispose()
{
    m_ActiveWrappers.clear();
    for (Slot& wrapper : std::exchange(m_Wrappers, {}))
        ItemWrapper::Release(std::move(wrapper));
    for (const auto& [name, pool] : std::exchange(m_Pools, {}))
        UIBasePool::Release(pool);
}

std::shared_ptr<Template> UIGrid::OriginFor(std::int32_t index) const
{
    const std::int32_t chosen = itemProvider ? itemProvider(index) : 0;
    return Origins()[CheckIndex(chosen, Origins().size())];
}

std::shared_ptr<UIBase> UIGrid::AddItemInternal(Slot wrapper, std::int32_t index, std::shared_ptr<Template> origin)
{
    const std::string& name = Deref(origin, "item template").Name();
    // An element of the same template is kept, so SetCount renders into it without a trip through
    // the pool.
    if (IsLive(wrapper->Item()) && wrapper->Item()->name() == name)
        return wrapper->Item();
    RemoveItemInternal(wrapper);

    // The hooks of the elements that come and go may change the slots.
    const auto isStillThere = [&] { return HasSlot(index) && m_Wrappers[index] == wrapper && !wrapper->Item(); };
    if (!isStillThere())
        return nullptr;
    std::shared_ptr<UIBasePool>& known = m_Pools[name];
    if (!IsLive(known))
        known = UIBasePool::Create(origin);
    const std::shared_ptr<UIBasePool> pool = known;
    std::shared_ptr<UIBase> item = pool->Spawn(*rectTransform());
    // Spawning may run hooks that removed, moved or filled this slot. The new element then goes
    // back to the pool, and the caller gets null.
    if (!isStillThere() || !IsLive(item))
    {
        pool->Recycle(item);
        return nullptr;
    }

    item->transform()->SetLocalScale(Vector3(1));
    ActiveItem(wrapper, item, index);
    return item;
}

void UIGrid::ActiveItem(const Slot& wrapper, const std::shared_ptr<UIBase>& item, std::int32_t index)
{
    if (auto* button = dynamic_cast<UIButton*>(item.get()))
        button->AddGroup(Hold(this), index == m_SelectedIndex);
    wrapper->SetContent(item);
    m_ActiveWrappers.push_back(wrapper);
    m_LastIndex = index;
}

// The slot is taken by value because EmptyHiddenSlots passes an entry of m_ActiveWrappers, which
// the erase below destroys. It is emptied before the element is recycled or disposed, so hooks
// find it free.
void UIGrid::RemoveItemInternal(Slot wrapper)
{
    const std::shared_ptr<UIBase> item = wrapper->Item();
    if (!item)
        return;
    wrapper->SetContent(nullptr);
    std::erase(m_ActiveWrappers, wrapper);
    if (!*item)
        return;

    if (auto* button = dynamic_cast<UIButton*>(item.get()))
        button->ClearGroup();
    const auto found = m_Pools.find(item->name());
    if (const auto pool = found == m_Pools.end() ? nullptr : found->second)
        pool->Recycle(item);
    else
        item->Dispose();
}

void UIGrid::DropSlot(std::int32_t index)
{
    Slot wrapper = std::move(m_Wrappers[index]);
    m_Wrappers.erase(m_Wrappers.begin() + index);
    RemoveItemInternal(wrapper);
    ItemWrapper::Release(std::move(wrapper));
}

void UIGrid::Render(std::int32_t index, const std::shared_ptr<UIBase>& item) const
{
    if (item && itemRenderer)
        itemRenderer(index, *item);
}

void UIGrid::PlaceSlots(const PlaceHandle& place)
{
    for (std::int32_t i = 0; place && i < Count(); ++i)
        place(i, *m_Wrappers[i]);
}

void UIGrid::EmptyHiddenSlots()
{
    // The index advances past visible slots alone, since a removal shifts the next one into place:
    // with B hidden in A, B, C, index 1 is tested again and is now C.
    for (std::size_t i = 0; i < m_ActiveWrappers.size();)
    {
        if (m_ActiveWrappers[i]->Overlaps(*m_Viewport, m_ViewportRect))
            ++i;
        else
            RemoveItemInternal(m_ActiveWrappers[i]);
    }
}

bool UIGrid::FindVisibleSlot()
{
    const std::int32_t start = m_LastIndex;
    if (UpdateWrapperVisible(start))
        return true;
    // Goes on until both sides have run out: from slot 3 of 10 it still reaches slot 9, at
    // distance 6.
    for (std::int32_t distance = 1; HasSlot(start - distance) || HasSlot(start + distance); ++distance)
    {
        if (UpdateWrapperVisible(start - distance) || UpdateWrapperVisible(start + distance))
            return true;
    }
    return false;
}

bool UIGrid::UpdateWrapperVisible(std::int32_t index)
{
    if (!HasSlot(index))
        return false;
    const Slot wrapper = m_Wrappers[index];
    // Needs no overlap test, as EmptyHiddenSlots has already run in this pass.
    if (IsLive(wrapper->Item()))
    {
        m_LastIndex = index;
        return true;
    }
    if (!wrapper->Overlaps(*m_Viewport, m_ViewportRect))
        return false;

    const std::shared_ptr<UIBase> item = AddItemInternal(wrapper, index, OriginFor(index));
    // The layout ran while the slot was empty, so the element gets the recorded placement now,
    // before the renderer sees it.
    wrapper->Update();
    Render(index, item);
    return true;
}

Task<> UIGrid::MarkLayoutNextFrame()
{
    co_await NextFrame();
    // Set again, because a virtual pass during the wait may have cleared it.
    transform()->SetHasChanged(true);
    Layouts::MarkForRebuild(*rectTransform());
}

void UIGridDisplay::CalculateLayoutInput(Axis axis)
{
    const auto grid = GridToLayOut();
    if (!grid)
        return;
    const bool isHorizontal = axis == Axis::Horizontal;
    m_Size[IndexOf(axis)] =
        isHorizontal ? grid->CalculateLayoutInputHorizontal() : grid->CalculateLayoutInputVertical();
    // Writing the size just when it differs keeps a settled layout from touching the rectangle
    // again.
    if (PreferredSize(axis) != GetRect().Size()[IndexOf(axis)])
        GetRect().SetSize(axis, PreferredSize(axis));
}

void UIGridDisplay::SetLayout(Axis axis)
{
    if (const auto grid = GridToLayOut())
        axis == Axis::Horizontal ? grid->SetLayoutHorizontal() : grid->SetLayoutVertical();
}

void UIGridDisplay::Read(const Field& field)
{
    UIDisplay::Read(field);
    field.Read("origins", m_Origins);
}

void UIGridDisplay::OnEnable()
{
    // OnDisable has to remove this same pair of object and method.
    Canvases::WillRender().Add({this, &UIGridDisplay::UpdateVirtualView});
    OnRectChanged();
}

void UIGridDisplay::OnDisable()
{
    Canvases::WillRender().Remove({this, &UIGridDisplay::UpdateVirtualView});
    UIDisplay::OnDisable();
}

void UIGridDisplay::OnRectChanged()
{
    GetTransform().SetHasChanged(true);
    Layouts::MarkForRebuild(GetRect());
}

std::shared_ptr<UIGrid> UIGridDisplay::GridToLayOut() const
{
    return Owner().GetComponent<LayoutGroup>() ? nullptr : Grid();
}

void UIGridDisplay::UpdateVirtualView() const
{
    if (const auto grid = Grid())
        grid->UpdateVirtualViewInternal();
}

} // namespace TqGame::UI
