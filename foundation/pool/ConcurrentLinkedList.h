#pragma once

#include "foundation/pool/ConcurrentLinkedListNode.h"
#include "foundation/utils/Logger.h"

#include <iterator>

namespace TqGame::TqTask
{

/// Items in ascending order of priority, and in order of arrival within one. Writers take a lock; readers do not, so
/// no other thread may change the list while it is walked. A walk whose next item is removed under it ends there.
template <typename T>
class ConcurrentLinkedList
{
public:
    using Item = std::shared_ptr<T>;

    class Iterator
    {
    public:
        Iterator(const ConcurrentLinkedList& list, Item first) : m_List(&list), m_Next(std::move(first)) { ++*this; }

        const Item& operator*() const { return m_Current; }
        bool operator==(std::default_sentinel_t) const { return !m_Current; }

        /// The successor is noted in advance, so the current item may remove itself.
        Iterator& operator++()
        {
            m_Current = m_Next && m_List->Holds(*m_Next) ? m_Next : nullptr;
            m_Next = m_Current ? m_Current->Node().m_Next : nullptr;
            return *this;
        }

    private:
        const ConcurrentLinkedList* m_List;
        Item m_Current;
        Item m_Next;
    };

    explicit ConcurrentLinkedList(bool checkPriority = true) : CheckPriority(checkPriority) {}
    ~ConcurrentLinkedList() { Clear(); }

    [[nodiscard]] Iterator begin() const { return {*this, m_First}; }
    [[nodiscard]] std::default_sentinel_t end() const { return {}; }
    [[nodiscard]] std::int32_t Count() const { return m_Count; }
    [[nodiscard]] bool Contains(const Item& value) const { return value && Holds(*value); }

    template <typename Match>
    [[nodiscard]] Item Find(Match match) const
    {
        for (const Item& item : *this)
        {
            if (match(*item))
                return item;
        }
        return nullptr;
    }

    /// Never fails to the caller: an item that is null or already in a list is logged and not added.
    void Add(const Item& item)
    {
        const std::scoped_lock lock(m_Mutex);
        try
        {
            Link(item,
                 CheckPriority ? Find([&](const T& listed) { return listed.CompareTo(item.get()) >= 1; }) : nullptr);
        }
        catch (...)
        {
            Logger::LogException();
        }
    }

    void Remove(const Item& item)
    {
        const std::scoped_lock lock(m_Mutex);
        if (!Holds(Engine::Deref(item, "list item")))
            throw Engine::InvalidOperationException("The item is not in this list.");
        Unlink(*item);
    }

    /// Finds and unlinks in one step, so two threads never take the same item. Null when nothing matches.
    template <typename Match>
    Item RemoveFirst(Match match)
    {
        const std::scoped_lock lock(m_Mutex);
        Item item = Find(match);
        if (item)
            Unlink(*item);
        return item;
    }

    void Clear()
    {
        const std::scoped_lock lock(m_Mutex);
        while (m_First)
            Unlink(*m_First);
    }

    /// Asks `removableMatch` about every item; then removes those it chose, telling `onRemove` of each.
    template <typename Match>
    void Foreach(Match removableMatch, const Engine::Action<const Item&>& onRemove = nullptr)
    {
        // Borrowed rather than used in place, since the callbacks may walk another list.
        static thread_local std::vector<Item> s_Scratch;
        std::vector<Item> chosen = std::exchange(s_Scratch, {});
        for (const Item& item : *this)
        {
            if (removableMatch(*item))
                chosen.push_back(item);
        }
        for (const Item& item : chosen)
        {
            if (Holds(*item))
                Unlink(*item);
            if (onRemove)
                onRemove(item);
        }
        chosen.clear();
        s_Scratch = std::move(chosen);
    }

    bool CheckPriority;

private:
    [[nodiscard]] bool Holds(T& item) const { return item.Node().m_List == this; }

    Item& LinkTo(T* previous) { return previous ? previous->Node().m_Next : m_First; }
    T*& LinkBackFrom(const Item& next) { return next ? next->Node().m_Previous : m_Last; }

    /// Before `next`, or at the back when that is null.
    void Link(const Item& item, const Item& next)
    {
        ListCell<T>& cell = Engine::Deref(item, "list item").Node();
        if (const ConcurrentLinkedList* none = nullptr; !cell.m_List.compare_exchange_strong(none, this))
            throw Engine::InvalidOperationException("The item is already in a list.");
        cell.m_Previous = std::exchange(LinkBackFrom(next), item.get());
        cell.m_Next = std::exchange(LinkTo(cell.m_Previous), item);
        ++m_Count;
    }

    void Unlink(T& item)
    {
        ListCell<T>& cell = item.Node();
        LinkBackFrom(cell.m_Next) = cell.m_Previous;
        const Item hold = std::exchange(LinkTo(cell.m_Previous), std::move(cell.m_Next));
        --m_Count;
        cell.m_List = nullptr;
    }

    std::recursive_mutex m_Mutex;
    Item m_First;
    T* m_Last = nullptr;
    std::atomic<std::int32_t> m_Count = 0;
};

} // namespace TqGame::TqTask
