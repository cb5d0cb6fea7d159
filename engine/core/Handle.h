#pragma once

#include "engine/core/Exception.h"
#include "engine/core/Object.h"

#include <concepts>

namespace Engine
{

/// A reference to an engine object that knows whether the object is still alive. It owns nothing and is plain data.
/// Keep handles; a raw pointer or reference to a scene object or component is good for the current frame only.
template <typename T>
class Handle
{
public:
    Handle() = default;
    Handle(std::nullptr_t) {}

    template <std::derived_from<T> U>
    Handle(U* object) : m_Id(object ? object->Id() : ObjectId())
    {
    }

    template <std::derived_from<T> U>
    Handle(U& object) : m_Id(object.Id())
    {
    }

    template <typename U>
        requires(!std::same_as<U, T> && std::derived_from<U, T>)
    Handle(Handle<U> other) : m_Id(other.Id())
    {
    }

    /// Null when the object is absent: never set, or destroyed since.
    [[nodiscard]] T* Get() const { return static_cast<T*>(Object::Find(m_Id)); }
    explicit operator bool() const { return Object::Find(m_Id) != nullptr; }

    /// A NullReferenceException when the object is absent.
    T& operator*() const { return Deref(Get(), "engine object"); }
    T* operator->() const { return &**this; }

    /// The object as a `U`; null when it is absent or something else.
    template <typename U>
    [[nodiscard]] Handle<U> As() const
    {
        return dynamic_cast<U*>(Object::Find(m_Id));
    }

    [[nodiscard]] ObjectId Id() const { return m_Id; }

    /// Identity outlasts the object, so a dead handle can still be found and erased as a key.
    bool operator==(const Handle&) const = default;

    /// A dead handle does not equal an unset one; test the handle itself.
    bool operator==(std::nullptr_t) const = delete;

private:
    ObjectId m_Id;
};

/// Every live object of class `T`, inactive ones and assets included.
template <typename T>
[[nodiscard]] std::vector<Handle<T>> FindObjects()
{
    std::vector<Handle<T>> found;
    for (Object* object : Object::All())
    {
        if (T* match = dynamic_cast<T*>(object))
            found.emplace_back(match);
    }
    return found;
}

} // namespace Engine

template <typename T>
struct std::hash<Engine::Handle<T>>
{
    std::size_t operator()(Engine::Handle<T> handle) const
    {
        return std::hash<std::uint64_t>{}(std::uint64_t{handle.Id().Generation} << 32 | handle.Id().Slot);
    }
};
