#pragma once

#include "engine/canvas/RectTransform.h"

namespace Engine
{

enum class Alignment
{
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// How much of the spare room goes to the left of the content, and how much above it.
[[nodiscard]] constexpr Vector2 LeadingShare(Alignment alignment)
{
    const int cell = static_cast<int>(alignment);
    return Vector2(cell % 3, cell / 3) * 0.5f;
}

/// A component that knows how large its object would like to be.
struct ILayoutElement
{
    virtual ~ILayoutElement() = default;

    /// Children are asked before their parents, and widths are settled before any height.
    virtual void CalculateLayoutInput(Axis) {}
    [[nodiscard]] virtual float PreferredSize(Axis axis) = 0;

    /// Of several on one object, the highest is heard.
    [[nodiscard]] virtual std::int32_t LayoutPriority() const { return 0; }
};

/// A component that places its object's children. Parents go first.
struct ILayoutController
{
    virtual ~ILayoutController() = default;
    virtual void SetLayout(Axis axis) = 0;
};

/// Layout runs only where it has been asked for.
namespace Layouts
{

/// Has the rectangle, and the controllers that it lies in, laid out before this frame is drawn.
void MarkForRebuild(const RectTransform& rect);
[[nodiscard]] bool IsRebuilding();

/// Does all marked layouts now. Nothing during a rebuild.
void RebuildMarked();
void Reset();

} // namespace Layouts

/// Lines its active children up in a row, or in a column from the top.
class LayoutGroup final : public RectComponent, public ILayoutElement, public ILayoutController
{
public:
    void CalculateLayoutInput(Axis axis) override;
    [[nodiscard]] float PreferredSize(Axis axis) override { return m_Preferred[IndexOf(axis)]; }
    void SetLayout(Axis axis) override;

    void Read(const Field& field) override;

private:
    void OnEnable() override { Layouts::MarkForRebuild(GetRect()); }
    void OnRectChanged() override;
    void OnChildrenChanged() override { Layouts::MarkForRebuild(GetRect()); }
    void LateUpdate() override;

    template <typename Visit>
    void ForEachChild(Visit visit) const;
    [[nodiscard]] float SizeOf(const RectTransform& child, Axis axis) const;

    Axis m_Axis = Axis::Vertical;
    Alignment m_Alignment = Alignment::UpperLeft;
    float m_Spacing = 0;
    Vector2 m_Padding{0};
    bool m_ControlSize = false; ///< Along the axis, children get the size they prefer.
    bool m_Fit = false;         ///< Along the axis, it takes the size of its content.
    Vector2 m_Preferred{0};
    std::vector<const RectTransform*> m_Placed; ///< Only compared, to notice children that were switched.
};

} // namespace Engine
