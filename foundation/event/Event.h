#pragma once

#include "engine/core/Delegate.h"
#include "foundation/collections/UpdateSet.h"

namespace TqGame::Common::Event
{

/// The message is null only when something of another type is raised under the listener's key.
template <typename T>
using Listener = Engine::Action<T*>;

/// A reference to an object of any class, which can be asked for it again by type.
class Message
{
public:
    /// No object: every listener receives null.
    Message() = default;

    template <typename T>
        requires std::is_class_v<T> && (!std::is_const_v<T>) && (!std::same_as<T, Message>)
    explicit Message(T& object)
        : m_Type(Engine::Type::OfObject(object)),
          m_Whole(&object),
          m_Object(&object),
          m_Throw([](void* pointer) { throw static_cast<T*>(pointer); })
    {
        if constexpr (std::is_polymorphic_v<T>)
            m_Whole = dynamic_cast<void*>(&object);
    }

    /// The object's most derived type; "no type" for one that nothing has ever listened for.
    [[nodiscard]] Engine::Type RunTimeType() const { return m_Type; }

    /// Null when the object is no `T`.
    template <typename T>
    [[nodiscard]] T* As() const
    {
        if (!m_Object)
            return nullptr;
        if (m_Type == Engine::TypeOf<T>())
            return static_cast<T*>(m_Whole);

        // Only keyed raises get here. A catch clause is the one cast to a base that needs no static type.
        try
        {
            m_Throw(m_Object);
        }
        catch (T* base)
        {
            return base;
        }
        catch (...)
        {
        }
        return nullptr;
    }

private:
    Engine::Type m_Type;
    void* m_Whole = nullptr;
    void* m_Object = nullptr;
    void (*m_Throw)(void*) = nullptr;
};

template <typename T = void>
class Event;

/// The listeners of one key, whatever they take.
template <>
class Event<void>
{
public:
    virtual ~Event() = default;

    /// True when there was a listener as the dispatch began.
    virtual bool Call(const Message& message) = 0;
};

/// The listeners for messages of class `T`, called by the rules of UpdateSet.
template <typename T>
class Event final : public Event<>
{
public:
    void AddListener(const Listener<T>& listener) { m_Listeners.Add(listener); }
    void RemoveListener(const Listener<T>& listener) { m_Listeners.Remove(listener); }

    bool Call(const Message& message) override
    {
        const bool hadListeners = m_Listeners.Count() > 0;
        m_Listeners.Update([typed = message.As<T>()](const Listener<T>& listener) { listener(typed); });
        return hadListeners;
    }

private:
    Collections::UpdateSet<Listener<T>> m_Listeners;
};

} // namespace TqGame::Common::Event
