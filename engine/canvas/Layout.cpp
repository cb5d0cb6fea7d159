/*
 * Gathers rectangles whose layout is out of date and rebuilds them together in RebuildMarked. A
 * rebuild handles the horizontal axis completely before the vertical one, and for each it collects
 * sizes from the children up, then places children from the top down. LayoutGroup takes part in
 * both steps, storing its preferred size in the first and reading it in the second. It also marks
 * itself when its rectangle or its set of children changes.
 */
#include "engine/canvas/Layout.h"

#include "engine/canvas/Canvas.h"
#include "engine/core/Log.h"
#include "engine/scene/Template.h"

#include <algorithm>

namespace Engine
{
namespace
{

const ComponentRegistration<LayoutGroup> k_LayoutGroup;

std::vector<Handle<RectTransform>> s_Marked;
// Filled only while RebuildMarked runs, which is how IsRebuilding knows.
std::vector<Handle<RectTransform>> s_Rebuilding;

/// By index, since the calls may add and remove components.
template <typename Role, typename Visit>
bool ForEachRunning(const SceneObject& object, Visit visit)
{
    bool any = false;
    for (std::size_t i = 0; i < object.Components().size(); ++i)
    {
        Component* component = object.Components()[i].get();
        if (auto* role = dynamic_cast<Role*>(component); role && component->IsRunning())
        {
            any = true;
            visit(*role);
        }
    }
    return any;
}

bool HasController(const SceneObject& object)
{
    return ForEachRunning<ILayoutController>(object, [](ILayoutController&) {});
}

void CalculateInputs(const SceneObject& object, Axis axis)
{
    // Children matter only to a controller, so the walk goes no deeper without one. They come
    // before the object's own elements, which may sum up their sizes.
    if (HasController(object))
    {
        for (std::size_t i = 0; i < object.Children().size(); ++i)
            CalculateInputs(*object.Children()[i], axis);
    }
    ForEachRunning<ILayoutElement>(object, [=](ILayoutElement& element) { element.CalculateLayoutInput(axis); });
}

void SetLayouts(const SceneObject& object, Axis axis)
{
    // Stops at the first object without a running controller. A parent goes first because its
    // children place their own content in the size it gives them.
    if (!ForEachRunning<ILayoutController>(object, [=](ILayoutController& controller) { controller.SetLayout(axis); }))
        return;
    for (std::size_t i = 0; i < object.Children().size(); ++i)
        SetLayouts(*object.Children()[i], axis);
}

void Rebuild(const SceneObject& object)
{
    ++Canvases::Counters().Layouts;
    // Widths must be final before heights are asked for, since wrapped text gets its height from
    // its width.
    for (const Axis axis : {Axis::Horizontal, Axis::Vertical})
    {
        CalculateInputs(object, axis);
        SetLayouts(object, axis);
    }
}

} // namespace

void Layouts::MarkForRebuild(const RectTransform& rect)
{
    // Only a group's layout depends on its children, so only groups are climbed.
    RectTransform* top = RectTransform::Find(rect.Owner());
    // For a label in a row in a column, this climbs to the column, since a new label size can move
    // everything in both groups.
    while (top && top->Parent() && ForEachRunning<LayoutGroup>(top->Parent()->Owner(), [](LayoutGroup&) {}))
        top = top->Parent();
    // A rectangle without a running controller has nothing to lay out and is not marked, and one
    // already waiting is not added twice.
    if (top && HasController(top->Owner()) && std::ranges::find(s_Marked, Handle<RectTransform>(top)) == s_Marked.end())
        s_Marked.emplace_back(top);
}

bool Layouts::IsRebuilding()
{
    return !s_Rebuilding.empty();
}

void Layouts::RebuildMarked()
{
    if (IsRebuilding())
        return;
    // After the swap, marks made by the rebuild itself collect in s_Marked and wait for the next
    // call instead of changing the list being walked.
    s_Rebuilding.swap(s_Marked);
    for (const Handle<RectTransform> rect : s_Rebuilding)
    {
        // The rectangle may have been destroyed since it was marked. The guard keeps one failing
        // layout from stopping the rest or leaving s_Rebuilding filled.
        if (rect)
            Log::Guard([&] { Rebuild(rect->Owner()); });
        std::erase(s_Marked, rect); // what its own resizing marked
    }
    s_Rebuilding.clear();
}

void Layouts::Reset()
{
    s_Marked.clear();
}

template <typename Visit>
void LayoutGroup::ForEachChild(Visit visit) const
{
    for (std::size_t i = 0; i < Owner().Children().size(); ++i)
    {
        const SceneObject& child = *Owner().Children()[i];
        if (RectTransform* rect = RectTransform::Find(child); rect && child.ActiveSelf())
            visit(*rect);
    }
}

void LayoutGroup::CalculateLayoutInput(Axis axis)
{
    float end = 0;
    float next = 0;
    ForEachChild([&](const RectTransform& child) {
        // Along the axis sizes add up with spacing between them; across it the largest counts.
        // Sizes 20 and 30 with spacing 5 give 55 along and 30 across, and a padding of 4 makes
        // that 63 and 38.
        end = std::max(end, next + SizeOf(child, axis));
        next = axis == m_Axis ? end + m_Spacing : 0;
    });
    m_Preferred[IndexOf(axis)] = end + 2 * m_Padding[IndexOf(axis)];
    // Resized here, before SetLayout reads the rectangle's size to find the spare room.
    if (m_Fit && axis == m_Axis)
        GetRect().SetSize(axis, PreferredSize(axis));
}

void LayoutGroup::SetLayout(Axis axis)
{
    const glm::length_t i = IndexOf(axis);
    const Edge edge = axis == Axis::Horizontal ? Edge::Left : Edge::Top;
    const float share = LeadingShare(m_Alignment)[i];
    const float room = GetRect().Size()[i];
    // The preferred size already includes both paddings. With room 100, preferred 60, padding 4
    // and a share of 0.5, the first child starts at 24.
    float next = m_Padding[i] + (room - m_Preferred[i]) * share;

    m_Placed.clear();
    ForEachChild([&](RectTransform& child) {
        const float size = SizeOf(child, axis);
        // Across the axis each child is aligned by itself: with room 100, padding 4, size 30 and a
        // share of 0.5 it starts at 35.
        const float across = m_Padding[i] + (room - 2 * m_Padding[i] - size) * share;
        child.SetInsetAndSizeFromParentEdge(edge, axis == m_Axis ? next : across, size);
        next += size + m_Spacing;
        m_Placed.push_back(&child);
    });
}

void LayoutGroup::Read(const Field& field)
{
    RectComponent::Read(field);
    field.Read("axis", m_Axis);
    field.Read("alignment", m_Alignment);
    field.Read("spacing", m_Spacing);
    field.Read("padding", m_Padding);
    field.Read("controlSize", m_ControlSize);
    field.Read("fit", m_Fit);
}

void LayoutGroup::OnRectChanged()
{
    Layouts::MarkForRebuild(GetRect());
}

void LayoutGroup::LateUpdate()
{
    std::size_t count = 0;
    bool same = true;
    ForEachChild(
        [&](const RectTransform& child) { same = same && count < m_Placed.size() && m_Placed[count++] == &child; });
    if (!same || count != m_Placed.size())
        Layouts::MarkForRebuild(GetRect());
}

float LayoutGroup::SizeOf(const RectTransform& child, Axis axis) const
{
    ILayoutElement* heard = nullptr;
    if (m_ControlSize && axis == m_Axis)
    {
        ForEachRunning<ILayoutElement>(child.Owner(), [&](ILayoutElement& element) {
            // The strict comparison keeps the first of equal priorities. If no element is heard,
            // the child's present size is used.
            if (!heard || element.LayoutPriority() > heard->LayoutPriority())
                heard = &element;
        });
    }
    return heard ? heard->PreferredSize(axis) : child.Size()[IndexOf(axis)];
}

} // namespace Engine
