#pragma once

#include "battle/quadtree/AABB2D.h"
#include "engine/core/Exception.h"

#include <algorithm>
#include <array>
#include <bit>
#include <numeric>
#include <span>
#include <vector>

namespace Spatial
{

template <typename T>
struct QuadElement
{
    Engine::Vector2 pos{};
    T element{};
};

/// A leaf's run of the element store. Other nodes are all zero.
struct QuadNode
{
    std::int32_t firstChildIndex = 0;
    std::int32_t count = 0;
    bool isLeaf = false;
};

namespace LookupTables
{

/// Bit k of the index, moved to bit 2k.
inline constexpr auto MortonLookup = [] {
    std::array<std::uint16_t, 256> table{};
    for (std::size_t i = 1; i < table.size(); ++i)
        table[i] = static_cast<std::uint16_t>(table[i / 2] << 2 | i % 2);
    return table;
}();

/// The nodes of a complete tree of so many levels.
inline constexpr std::array<std::int32_t, 10> DepthSizeLookup{0, 1, 5, 21, 85, 341, 1365, 5461, 21845, 87381};

/// Cells along each axis at that depth.
inline constexpr std::array<std::int32_t, 9> DepthLookup{0, 2, 4, 8, 16, 32, 64, 128, 256};

} // namespace LookupTables

/// Quadrants are numbered in Z order: 0 and 1 have the upper y, 0 and 2 the lower x.
[[nodiscard]] inline AABB2D GetChildBounds(const AABB2D& parentBounds, std::int32_t childZIndex)
{
    static constexpr Engine::Vector2 k_Sides[] = {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
    const Engine::Vector2 half = parentBounds.Extents * 0.5f;
    return {parentBounds.Center + half * k_Sides[Engine::CheckIndex(childZIndex, std::size(k_Sides))], half};
}

/// A quad tree of points that is rebuilt as a whole. Each leaf's elements lie together, the leaves in Z order, and
/// within a leaf in input order; queries answer in that order too. Any number of threads may query it between
/// rebuilds, and a warm rebuild allocates nothing.
///
/// A point outside the bounds is filed in the nearest cell, so only a query that reaches that cell finds it.
template <typename T>
class PointQuadTree
{
public:
    using Element = QuadElement<T>;

    /// A node of more than `maxLeafElements` is split, down to level `maxDepth`, which is 1 to 8.
    explicit PointQuadTree(AABB2D bounds, std::int32_t maxDepth = 6, std::int16_t maxLeafElements = 16,
                           std::int32_t initialElementsCapacity = 256)
        : m_Bounds(bounds), m_MaxDepth(maxDepth), m_MaxLeafElements(maxLeafElements)
    {
        if (maxDepth < 1 || maxDepth >= std::ssize(LookupTables::DepthLookup))
            throw Engine::InvalidOperationException("");
        m_Lookup.resize(LookupTables::DepthSizeLookup[maxDepth + 1]);
        m_Nodes.resize(m_Lookup.size());
        m_LeafOfCell.resize(std::size_t{1} << 2 * maxDepth);
        m_CellStart.resize(m_LeafOfCell.size() + 1);
        m_Elements.reserve(std::max(initialElementsCapacity, 0));
    }

    /// The elements are not refiled until the next bulk insert.
    void UpdateBounds(AABB2D bounds) { m_Bounds = bounds; }

    [[nodiscard]] const AABB2D& Bounds() const { return m_Bounds; }
    [[nodiscard]] std::int32_t MaxDepth() const { return m_MaxDepth; }
    [[nodiscard]] std::int32_t MaxLeafElements() const { return m_MaxLeafElements; }

    /// Placed by the last bulk insert.
    [[nodiscard]] std::int32_t ElementsCount() const { return static_cast<std::int32_t>(m_Elements.size()); }

    void ClearAndBulkInsert(std::span<const Element> incomingElements)
    {
        Clear();
        CountPerCell(incomingElements);
        PrepareLeaves(1, 1, 0);

        m_Elements.resize(incomingElements.size());
        for (std::size_t i = 0; i < incomingElements.size(); ++i)
        {
            QuadNode& leaf = m_Nodes[m_LeafOfCell[m_Codes[i]]];
            m_Elements[leaf.firstChildIndex + leaf.count++] = incomingElements[i];
        }
    }

    /// Calls `visit(element)` for each element in the box. A cell that the box only touches is not searched.
    template <typename Visit>
    void ForEachInRange(const AABB2D& bounds, Visit&& visit) const
    {
        ThrowIfDisposed();
        RecursiveRangeQuery(bounds, visit, m_Bounds, false, 1, 1);
    }

    /// Replaces the list's content.
    void RangeQuery(const AABB2D& bounds, std::vector<Element>& results) const
    {
        results.clear();
        ForEachInRange(bounds, [&](const Element& found) { results.push_back(found); });
    }

    /// Fills the array from its start. One that is too short is an ArgumentOutOfRangeException.
    void RangeQuery(const AABB2D& bounds, std::span<Element> results, std::int32_t& count) const
    {
        count = 0;
        ForEachInRange(bounds, [&](const Element& found) {
            results[Engine::CheckIndex(count, results.size())] = found;
            ++count;
        });
    }

    void Clear()
    {
        ThrowIfDisposed();
        std::ranges::fill(m_Lookup, 0);
        std::ranges::fill(m_Nodes, QuadNode());
        m_Elements.clear();
    }

    /// Frees its memory early. Using it afterwards is an ObjectDisposedException.
    void Dispose() { const PointQuadTree released = std::move(*this); }

    /// Paints the elements red, `results` green and the outline of `range` blue, into columns of colours.
    static void Draw(const PointQuadTree& tree, std::span<const Element> results, const AABB2D& range,
                     std::vector<std::vector<Engine::Color>>& texture)
    {
        if (texture.empty())
            return;
        const AABB2D& area = tree.m_Bounds;
        const Engine::Vector2 size(texture.size(), texture[0].size());
        const auto paint = [&](Engine::Vector2 point, Engine::Color color) {
            const Engine::Vector2 pixel = (point - area.Center + area.Extents) * size / area.Size();
            const auto column = static_cast<std::size_t>(Engine::TruncateToInt(pixel.x));
            const auto row = static_cast<std::size_t>(Engine::TruncateToInt(pixel.y));
            if (column < texture.size() && row < texture[column].size())
                texture[column][row] = color;
        };

        for (const Element& stored : tree.m_Elements)
            paint(stored.pos, {1, 0, 0, 1});
        for (const Element& found : results)
            paint(found.pos, {0, 1, 0, 1});
        for (const int axis : {0, 1})
        {
            Engine::Vector2 near = range.Min();
            Engine::Vector2 far = range.Max();
            for (std::int32_t k = 0; k < Engine::TruncateToInt(std::ceil(range.Size()[axis])); ++k)
            {
                near[axis] = far[axis] = range.Min()[axis] + static_cast<float>(k);
                paint(near, {0, 0, 1, 1});
                paint(far, {0, 0, 1, 1});
            }
        }
    }

private:
    void ThrowIfDisposed() const
    {
        if (m_Nodes.empty())
            throw Engine::ObjectDisposedException("The quad tree has been disposed.");
    }

    [[nodiscard]] bool IsSplit(std::int32_t count, std::int32_t depth) const
    {
        return count > m_MaxLeafElements && depth < m_MaxDepth;
    }

    /// The slots of a node on that level and everything under it.
    [[nodiscard]] std::int32_t SubtreeSize(std::int32_t depth) const
    {
        return LookupTables::DepthSizeLookup[m_MaxDepth - depth + 1];
    }

    /// The cells under a node have consecutive Morton codes, so one running sum gives the count of every node.
    void CountPerCell(std::span<const Element> elements)
    {
        const std::int32_t cells = LookupTables::DepthLookup[m_MaxDepth];
        const auto spread = [last = static_cast<float>(cells - 1)](float cell) {
            return LookupTables::MortonLookup[static_cast<std::int32_t>(cell > 0 ? std::min(cell, last) : 0)];
        };
        const Engine::Vector2 scale = static_cast<float>(cells) / m_Bounds.Extents;

        std::ranges::fill(m_CellStart, 0);
        m_Codes.resize(elements.size());
        bool allInside = true;
        for (std::size_t i = 0; i < elements.size(); ++i)
        {
            const Engine::Vector2 offset = elements[i].pos - m_Bounds.Center;
            const float column = scale.x * ((offset.x + m_Bounds.Extents.x) * 0.5f);
            const float row = scale.y * ((m_Bounds.Extents.y - offset.y) * 0.5f);
            m_Codes[i] = static_cast<std::uint16_t>(spread(column) | spread(row) << 1);
            ++m_CellStart[m_Codes[i] + 1];
            allInside &= m_Bounds.Contains(elements[i].pos);
        }
        m_AllInside = allInside;
        std::partial_sum(m_CellStart.begin(), m_CellStart.end(), m_CellStart.begin());
    }

    void PrepareLeaves(std::int32_t slot, std::int32_t depth, std::int32_t cell)
    {
        const std::int32_t cells = 1 << 2 * (m_MaxDepth - depth);
        for (std::int32_t quadrant = 0; quadrant < 4; ++quadrant, slot += SubtreeSize(depth), cell += cells)
        {
            const std::int32_t count = m_Lookup[slot] = m_CellStart[cell + cells] - m_CellStart[cell];
            if (IsSplit(count, depth))
            {
                PrepareLeaves(slot + 1, depth + 1, cell);
            }
            else if (count != 0)
            {
                m_Nodes[slot] = {m_CellStart[cell], 0, true};
                std::fill_n(m_LeafOfCell.begin() + cell, cells, slot);
            }
        }
    }

    /// One bit for each child that the box intersects. The four share two tests on each axis.
    [[nodiscard]] static std::uint32_t ChildrenHit(const AABB2D& box, const AABB2D& parent)
    {
        const Engine::Vector2 half = parent.Extents * 0.5f;
        const Engine::Vector2 reach = box.Extents + half;
        const auto hits = [&](int axis, float center) -> std::uint32_t {
            return std::abs(box.Center[axis] - center) < reach[axis];
        };
        const std::uint32_t columns = hits(0, parent.Center.x - half.x) | hits(0, parent.Center.x + half.x) << 1;
        return columns * (hits(1, parent.Center.y + half.y) | hits(1, parent.Center.y - half.y) << 2);
    }

    template <typename Visit>
    void RecursiveRangeQuery(const AABB2D& box, Visit& visit, AABB2D parentBounds, bool parentContained,
                             std::int32_t prevOffset, std::int32_t depth) const
    {
        for (std::uint32_t hit = parentContained ? 0b1111 : ChildrenHit(box, parentBounds); hit != 0; hit &= hit - 1)
        {
            const std::int32_t quadrant = std::countr_zero(hit);
            const std::int32_t slot = prevOffset + quadrant * SubtreeSize(depth);
            const AABB2D child = GetChildBounds(parentBounds, quadrant);
            const bool contained = parentContained || (box.Extents.x >= child.Extents.x && box.Contains(child));
            if (IsSplit(m_Lookup[slot], depth))
                RecursiveRangeQuery(box, visit, child, contained, slot + 1, depth + 1);
            else
                SearchLeaf(box, visit, m_Nodes[slot], contained && m_AllInside);
        }
    }

    template <typename Visit>
    void SearchLeaf(const AABB2D box, Visit& visit, const QuadNode& leaf, bool takeAll) const
    {
        const std::span elements(m_Elements.data() + leaf.firstChildIndex, leaf.count);
        if (takeAll)
        {
            for (const Element& element : elements)
                visit(element);
            return;
        }

        // Testing a block first, and then visiting what passed, keeps the test free of branches.
        constexpr std::size_t k_Block = 64;
        for (std::size_t first = 0; first < elements.size(); first += k_Block)
        {
            std::uint64_t inside = 0;
            for (std::size_t i = std::min(first + k_Block, elements.size()); i > first; --i)
                inside = inside * 2 + box.Contains(elements[i - 1].pos);
            for (; inside != 0; inside &= inside - 1)
                visit(elements[first + std::countr_zero(inside)]);
        }
    }

    AABB2D m_Bounds;
    std::int32_t m_MaxDepth;
    std::int32_t m_MaxLeafElements;
    bool m_AllInside = true; ///< Every element lies in the cell that it is filed in.

    std::vector<Element> m_Elements;
    std::vector<std::int32_t> m_Lookup; ///< By node slot, depth first: the elements under that node.
    std::vector<QuadNode> m_Nodes;      ///< By node slot.

    // Scratch of a rebuild.
    std::vector<std::uint16_t> m_Codes;     ///< By incoming element.
    std::vector<std::int32_t> m_CellStart;  ///< By Morton code: the elements in earlier cells.
    std::vector<std::int32_t> m_LeafOfCell; ///< By Morton code.
};

/// The two forms of the range query as workers that keep their count: into a list, and into an array.
/// The tree and the results are arguments rather than fields, since the tree is not a shared value here.
struct QuadTreeRangeQueryBase
{
    [[nodiscard]] static AABB2D GetChildBounds(const AABB2D& parentBounds, std::int32_t childZIndex)
    {
        return Spatial::GetChildBounds(parentBounds, childZIndex);
    }

    std::int32_t count = 0;
    AABB2D bounds; ///< The box of the last query.
};

struct QuadTreeRangeQuery : QuadTreeRangeQueryBase
{
    template <typename T>
    void Query(const PointQuadTree<T>& tree, const AABB2D& box, std::vector<QuadElement<T>>& results)
    {
        bounds = box;
        tree.RangeQuery(bounds, results);
        count = static_cast<std::int32_t>(results.size());
    }
};

struct QuadTreeRangeQuery2 : QuadTreeRangeQueryBase
{
    template <typename T>
    void Query(const PointQuadTree<T>& tree, const AABB2D& box, std::span<QuadElement<T>> results)
    {
        bounds = box;
        tree.RangeQuery(bounds, results, count);
    }
};

namespace QuadTreeJobs
{

template <typename T>
struct AddBulkJob
{
    void Execute() const { QuadTree.ClearAndBulkInsert(Elements); }

    std::span<const QuadElement<T>> Elements;
    PointQuadTree<T>& QuadTree;
};

/// Repeats one query, to give a profiler something to measure.
template <typename T>
struct RangeQueryJob
{
    static constexpr int k_Repeats = 1001;

    void Execute() const
    {
        for (int i = 0; i < k_Repeats; ++i)
            QuadTree.RangeQuery(Bounds, Results);
    }

    AABB2D Bounds;
    const PointQuadTree<T>& QuadTree;
    std::vector<QuadElement<T>>& Results;
};

} // namespace QuadTreeJobs
} // namespace Spatial
