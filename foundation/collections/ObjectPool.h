#pragma once

#include "engine/core/Log.h"

#include <memory>
#include <vector>

namespace TqGame::Collections
{

/// An unbounded stack of free objects. They are shared, so one that is dropped instead of released is freed, and one
/// that is released twice is a logic error but never a memory error.
template <typename T>
class ObjectPool
{
public:
    using Item = std::shared_ptr<T>;
    using Hook = Engine::Action<const Item&>;

    explicit ObjectPool(Engine::Delegate<Item()> create, Hook actionOnGet = nullptr, Hook actionOnRelease = nullptr)
        : m_Create(std::move(create)),
          m_ActionOnGet(std::move(actionOnGet)),
          m_ActionOnRelease(std::move(actionOnRelease))
    {
    }

    /// Objects made since construction or the last Clear.
    [[nodiscard]] std::int32_t CountAll() const { return m_CountAll; }
    [[nodiscard]] std::int32_t CountActive() const { return CountAll() - CountInactive(); }
    [[nodiscard]] std::int32_t CountInactive() const { return static_cast<std::int32_t>(m_Stack.size()); }

    /// The object released last, or a new one.
    [[nodiscard]] Item Get()
    {
        Item element;
        if (m_Stack.empty())
        {
            element = m_Create();
            ++m_CountAll;
        }
        else
        {
            element = std::move(m_Stack.back());
            m_Stack.pop_back();
        }
        if (m_ActionOnGet)
            m_ActionOnGet(element);
        return element;
    }

    void Release(Item element)
    {
        if (!m_Stack.empty() && m_Stack.back() == element)
            Engine::Log::Error("Internal error. Trying to destroy object that is already released to pool.");
        if (m_ActionOnRelease)
            m_ActionOnRelease(element);
        m_Stack.push_back(std::move(element));
    }

    /// Drops the free objects without running a hook on them.
    void Clear()
    {
        m_CountAll = 0;
        [[maybe_unused]] const auto dropped = std::exchange(m_Stack, {}); // their destructors find the pool empty
    }

private:
    std::vector<Item> m_Stack;
    Engine::Delegate<Item()> m_Create;
    Hook m_ActionOnGet;
    Hook m_ActionOnRelease;
    std::int32_t m_CountAll = 0;
};

} // namespace TqGame::Collections
