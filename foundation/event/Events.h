#pragma once

#include "engine/core/Text.h"
#include "foundation/event/Event.h"

namespace TqGame::Common::Event
{

/// The in-process publish and subscribe hub, for the main thread. Listeners are grouped by key, by default the full
/// name of their message's class, so a message reaches the listeners of its exact run-time type. A listener may
/// subscribe, unsubscribe, raise, and even clear or destroy the hub; what it throws reaches the raiser.
class Events
{
public:
    /// Returns the listener, which is the way to remove a closure later.
    template <typename T>
    Listener<T> AddListener(Listener<T> listener)
    {
        return AddListener<T>(Engine::TypeName<T>(), std::move(listener));
    }

    /// A key's first listener fixes its message type; another type is a NullReferenceException from then on.
    template <typename T>
    Listener<T> AddListener(std::string_view key, Listener<T> listener)
    {
        std::shared_ptr<Event<>> group = Find(key);
        if (!group)
            group = m_Events.emplace(key, std::make_shared<Event<T>>()).first->second;
        Typed<T>(*group).AddListener(listener);
        return listener;
    }

    template <typename T>
    void RemoveListener(const Listener<T>& listener)
    {
        RemoveListener<T>(Engine::TypeName<T>(), listener);
    }

    template <typename T>
    void RemoveListener(std::string_view key, const Listener<T>& listener)
    {
        if (const std::shared_ptr<Event<>> group = Find(key))
            Typed<T>(*group).RemoveListener(listener);
    }

    template <typename T>
    void RemoveAllListeners()
    {
        RemoveAllListeners(Engine::TypeName<T>());
    }

    /// A dispatch in progress still finishes with the listeners it had.
    void RemoveAllListeners(std::string_view key);
    void Clear();

    /// `message` is an object or a pointer to one; a null pointer has no type to be keyed by, and throws. True when
    /// its key had a listener.
    template <typename T>
    bool Call(T&& message)
    {
        const Message erased(Engine::Deref(AsPointer(message), "message"));
        return erased.RunTimeType() && Dispatch(erased.RunTimeType().FullName(), erased);
    }

    /// A null `message` reaches every listener of the key as null.
    template <typename T>
    bool Call(std::string_view key, T&& message)
    {
        if constexpr (std::is_null_pointer_v<std::remove_cvref_t<T>>)
            return Dispatch(key, Message());
        else
        {
            auto* const pointer = AsPointer(message);
            return Dispatch(key, pointer ? Message(*pointer) : Message());
        }
    }

private:
    /// What a raw, smart or engine pointer refers to, or the object itself; null for an empty pointer.
    template <typename T>
    static auto* AsPointer(T& message)
    {
        if constexpr (requires { *message; })
        {
            decltype(&*message) object = nullptr;
            if (message)
                object = &*message;
            return object;
        }
        else
            return &message;
    }

    template <typename T>
    static Event<T>& Typed(Event<>& group)
    {
        return Engine::Deref(dynamic_cast<Event<T>*>(&group), "key's group for this message type");
    }

    [[nodiscard]] std::shared_ptr<Event<>> Find(std::string_view key) const;
    bool Dispatch(std::string_view key, const Message& message) const;

    Engine::StringMap<std::shared_ptr<Event<>>> m_Events;
};

} // namespace TqGame::Common::Event
