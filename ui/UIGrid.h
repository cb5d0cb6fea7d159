#pragma once

#include "engine/canvas/Layout.h"
#include "ui/UIGlobal.h"

#include <span>

namespace TqGame::UI
{

class UIBasePool;

/// One slot of a grid. It remembers where the layout put it, whether or not it holds an element.
class ItemWrapper
{
public:
    struct Operation
    {
        Engine::Edge Edge;
        float Inset;
        float Size;
    };

    /// From a pool that all grids share. `content` is the grid's rectangle.
    [[nodiscard]] static std::shared_ptr<ItemWrapper> New(Engine::Handle<Engine::RectTransform> content);
    static void Release(std::shared_ptr<ItemWrapper> wrapper);

    [[nodiscard]] const std::shared_ptr<UIBase>& Item() const { return m_Item; }
    void SetContent(std::shared_ptr<UIBase> item) { m_Item = std::move(item); }

    /// Places the slot on one axis, and with it any element that it holds now or later.
    void SetInsetAndSizeFromParentEdge(Engine::Edge edge, float inset, float size);

    /// Gives its element the placement that was recorded.
    void Update() const;

    /// In the space of `root`. An empty slot that was never placed lies at minus infinity.
    [[nodiscard]] Engine::Rect GetRect(const Engine::RectTransform& root) const;
    [[nodiscard]] bool Overlaps(const Engine::RectTransform& viewport, Engine::Rect rect) const;

    /// Forgets the placement.
    void Clear();

private:
    static constexpr Engine::Vector2 k_Nowhere{-std::numeric_limits<float>::infinity()};

    Engine::Handle<Engine::RectTransform> m_Content;
    std::shared_ptr<UIBase> m_Item;
    Engine::Vector2 m_Size{0};
    Engine::Vector2 m_Position = k_Nowhere; ///< The minimum corner, in the content's space.
    std::vector<Operation> m_Operations;
};

/// A slot for each item, filled from the pools of its templates, and one selection. The scripts place the slots
/// through the four handles, unless the node has a layout group. In virtual mode only the slots near the viewport hold
/// an element, and SetCount is the only way to change the slots.
class UIGrid : public UIBase
{
public:
    using SizeHandle = Engine::Delegate<float(Engine::RectTransform&, std::int32_t count)>;
    using PlaceHandle = Engine::Action<std::int32_t, ItemWrapper&>;

    [[nodiscard]] std::span<const std::shared_ptr<Engine::Template>> Origins() const;
    [[nodiscard]] std::span<const std::shared_ptr<ItemWrapper>> Wrappers() const { return m_Wrappers; }

    [[nodiscard]] std::int32_t Count() const { return static_cast<std::int32_t>(m_Wrappers.size()); }

    /// Renders every item anew: at once, or in virtual mode as it comes into view.
    void SetCount(std::int32_t count);

    /// Null in virtual mode.
    std::shared_ptr<UIBase> Add(const std::shared_ptr<Engine::Template>& origin) { return Insert(Count(), origin); }
    std::shared_ptr<UIBase> Insert(std::int32_t index, const std::shared_ptr<Engine::Template>& origin);

    /// Nothing in virtual mode.
    void RemoveAt(std::int32_t index);
    void RemoveAll();

    /// Null for an empty slot. A bad index is logged.
    [[nodiscard]] std::shared_ptr<UIBase> GetItemByIndex(std::int32_t index) const;
    [[nodiscard]] std::int32_t GetIndexByItem(const UIBase& item) const;

    /// -1 for none.
    [[nodiscard]] std::int32_t SelectedIndex() const { return m_SelectedIndex; }

    /// These three tell whether a button's state changed.
    bool SetSelectedIndex(std::int32_t index);
    bool SetCheck(std::int32_t index, bool on) const;
    bool Toggle(const UIBase& item) { return SetSelectedIndex(GetIndexByItem(item)); }
    void InvokeItemClick(UIBase& item) const;

    /// For good, and with the size that the viewport has now.
    void SetVirtual(const Engine::RectTransform& viewport);

    /// Has the slots placed again before the frame is drawn.
    void Layout();

    // For the display.
    [[nodiscard]] float CalculateLayoutInputHorizontal() const;
    [[nodiscard]] float CalculateLayoutInputVertical() const;
    void SetLayoutHorizontal();
    void SetLayoutVertical();
    void UpdateVirtualViewInternal();

    Engine::Action<std::int32_t, UIBase&> itemRenderer;
    Engine::Action<UIBase&> onItemClick;
    Engine::Delegate<std::int32_t(std::int32_t index)> itemProvider; ///< Which of the Origins; else the first.
    SizeHandle calculateLayoutInputHorizontalHandle;
    PlaceHandle setLayoutHorizontalHandle;
    SizeHandle calculateLayoutInputVerticalHandle;
    PlaceHandle setLayoutVerticalHandle;

protected:
    void OnInitInternal() override;
    void OnEnable() override { Layout(); }
    void OnDisable() override { m_LastIndex = 0; }
    void OnDispose() override;

private:
    using Slot = std::shared_ptr<ItemWrapper>; ///< Taken by value wherever a hook may run.

    [[nodiscard]] bool IsVirtual() const { return m_Viewport.Id() != Engine::ObjectId(); }
    [[nodiscard]] bool HasSlot(std::int32_t index) const { return index >= 0 && index < Count(); }
    [[nodiscard]] std::shared_ptr<Engine::Template> OriginFor(std::int32_t index) const;

    std::shared_ptr<UIBase> AddItemInternal(Slot wrapper, std::int32_t index, std::shared_ptr<Engine::Template> origin);
    void ActiveItem(const Slot& wrapper, const std::shared_ptr<UIBase>& item, std::int32_t index);
    void RemoveItemInternal(Slot wrapper);
    void DropSlot(std::int32_t index);
    void Render(std::int32_t index, const std::shared_ptr<UIBase>& item) const;
    void PlaceSlots(const PlaceHandle& place);

    void EmptyHiddenSlots();
    bool FindVisibleSlot();
    bool UpdateWrapperVisible(std::int32_t index);
    Engine::Task<> MarkLayoutNextFrame();

    Engine::StringMap<std::shared_ptr<UIBasePool>> m_Pools;
    Engine::Handle<const Engine::RectTransform> m_Viewport;
    Engine::Rect m_ViewportRect; ///< Slots that overlap it are filled. In the viewport's space.
    std::vector<Slot> m_Wrappers;
    std::vector<Slot> m_ActiveWrappers; ///< Those that hold an element.
    std::int32_t m_LastIndex = 0;       ///< Where the search for visible slots starts.
    std::int32_t m_SelectedIndex = -1;
};

class UIGridDisplay final : public DisplayOf<UIGrid>, public Engine::ILayoutElement, public Engine::ILayoutController
{
public:
    [[nodiscard]] std::span<const std::shared_ptr<Engine::Template>> Origins() const { return m_Origins; }
    [[nodiscard]] std::shared_ptr<UIGrid> Grid() const { return ElementAs<UIGrid>(); }

    void CalculateLayoutInput(Engine::Axis axis) override;
    [[nodiscard]] float PreferredSize(Engine::Axis axis) override { return m_Size[IndexOf(axis)]; }
    [[nodiscard]] std::int32_t LayoutPriority() const override { return -1; }
    void SetLayout(Engine::Axis axis) override;

    void Read(const Engine::Field& field) override;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnRectChanged() override;

    /// Null when a layout group arranges the children instead.
    [[nodiscard]] std::shared_ptr<UIGrid> GridToLayOut() const;
    void UpdateVirtualView() const;

    std::vector<std::shared_ptr<Engine::Template>> m_Origins;
    Engine::Vector2 m_Size{0};
};

} // namespace TqGame::UI
