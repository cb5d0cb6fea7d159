#pragma once

#include "engine/core/Exception.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace TqGame::Graph::Shared
{

/// The steps, states, tracks or nodes of a composite. A child is held while it is called, and a call that disposes
/// the composite ends the walk it is part of.
template <typename T>
class Children
{
public:
    void Add(std::shared_ptr<T> child)
    {
        if (!child)
            Engine::ThrowNullReference("child");
        m_Entries.push_back({std::move(child)});
    }

    template <typename Visit>
    void ForEach(Visit visit) const
    {
        for (std::size_t i = 0; i < m_Entries.size(); ++i)
            visit(*std::shared_ptr(m_Entries[i].Child));
    }

    template <typename Visit>
    void ForEachUnfinished(Visit visit)
    {
        FinishIf([&](T& child) { return visit(child), false; });
    }

    /// Offers each unfinished child to `finishes`, and marks those for which it answers true.
    template <typename Test>
    void FinishIf(Test finishes)
    {
        for (std::size_t i = 0; i < m_Entries.size(); ++i)
        {
            if (!m_Entries[i].Finished && finishes(*std::shared_ptr(m_Entries[i].Child)) && i < m_Entries.size())
                m_Entries[i].Finished = true;
        }
    }

    [[nodiscard]] bool AllFinished() const { return std::ranges::all_of(m_Entries, &Entry::Finished); }

    /// Marks the first unfinished child and returns it, for children that take turns.
    std::shared_ptr<T> TakeNext()
    {
        const auto next = std::ranges::find(m_Entries, false, &Entry::Finished);
        if (next == m_Entries.end())
            throw Engine::InvalidOperationException("Queue empty: there is no step to run.");
        next->Finished = true;
        return next->Child;
    }

    void SetAllFinished(bool finished)
    {
        for (Entry& entry : m_Entries)
            entry.Finished = finished;
    }

    /// Lets go of them all, then ends each.
    void Discard(void (T::*end)())
    {
        for (const Entry& entry : std::exchange(m_Entries, {}))
            (*entry.Child.*end)();
    }

private:
    struct Entry
    {
        std::shared_ptr<T> Child;
        bool Finished = false;
    };

    std::vector<Entry> m_Entries;
};

} // namespace TqGame::Graph::Shared
