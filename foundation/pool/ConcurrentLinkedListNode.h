#pragma once

#include "foundation/pool/ConcurrentPoolItem.h"

namespace TqGame::TqTask
{

template <typename T>
class ConcurrentLinkedList;

/// An item's place in a ConcurrentLinkedList. The item carries it, so linking allocates nothing.
template <typename T>
class ListCell
{
    friend ConcurrentLinkedList<T>;

    std::atomic<const ConcurrentLinkedList<T>*> m_List = nullptr;
    std::shared_ptr<T> m_Next;
    T* m_Previous = nullptr;
};

template <typename T>
class IConcurrentLinkedListNode
{
public:
    virtual ~IConcurrentLinkedListNode() = default;

    [[nodiscard]] virtual ListCell<T>& Node() = 0;
};

/// Base of an item that is listed by priority. `T` is the class that derives from it.
template <typename T>
class ConcurrentLinkedListNode : public IConcurrentLinkedListNode<T>
{
public:
    [[nodiscard]] ListCell<T>& Node() final { return m_Node; }

    /// -1, 0 or 1 as its priority is lower, equal or higher; -1 against null.
    [[nodiscard]] std::int32_t CompareTo(const T* other) const
    {
        return other == nullptr ? -1 : (Priority() > other->Priority()) - (Priority() < other->Priority());
    }

    [[nodiscard]] virtual std::int32_t Priority() const = 0;

private:
    ListCell<T> m_Node;
};

/// The same, with a pool of its own.
template <typename T>
class ConcurrentPooledLinkedListNode : public ConcurrentLinkedListNode<T>, public ConcurrentPoolItem<T>
{
};

} // namespace TqGame::TqTask
