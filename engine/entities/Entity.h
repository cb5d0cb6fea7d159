#pragma once

#include "engine/core/Type.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace Engine
{

/// Names one entity of a store. An index is reused, but with the next version. The default value names none.
struct Entity
{
    std::int32_t Index = 0;
    std::int32_t Version = 0;

    explicit operator bool() const { return *this != Entity(); }
    bool operator==(const Entity&) const = default;
};

/// Any plain struct is a component; one without fields is a tag. To be of another kind, it declares
///     static constexpr auto k_Kind = ComponentKind::Shared;
enum class ComponentKind
{
    Plain,
    Enableable, ///< Can be switched off for one entity, which hides the entity from the queries that ask for it.
    Shared,     ///< Stored once for a chunk: entities are grouped by its value.
    Buffer      ///< The element type of a list that each entity has.
};

template <typename T>
inline constexpr ComponentKind k_KindOf = ComponentKind::Plain;

template <typename T>
    requires requires { T::k_Kind; }
inline constexpr ComponentKind k_KindOf<T> = T::k_Kind;

template <typename T>
concept AnyComponent = std::is_class_v<T> && std::is_trivially_copyable_v<T>;

template <typename T>
concept EnableableComponent = AnyComponent<T> && k_KindOf<T> == ComponentKind::Enableable;

template <typename T>
concept ValueComponent = EnableableComponent<T> || (AnyComponent<T> && k_KindOf<T> == ComponentKind::Plain);

/// Shared values are compared by their bytes, so they can have neither padding nor floats.
template <typename T>
concept SharedComponent =
    AnyComponent<T> && k_KindOf<T> == ComponentKind::Shared && std::has_unique_object_representations_v<T>;

template <typename T>
concept BufferElement = AnyComponent<T> && k_KindOf<T> == ComponentKind::Buffer;

/// What the store knows of a component type. There is one for each type, whichever module asks.
struct ComponentType
{
    Type Name;
    ComponentKind Kind;
    std::uint32_t Size; ///< Of one stored value: 0 for a tag, a pointer's for a buffer.
    void* (*NewBuffer)() = nullptr;
    void (*DeleteBuffer)(void*) = nullptr;
    std::uint32_t Id = 0; ///< Small and dense.
};

using ComponentList = std::vector<const ComponentType*>;

namespace Detail
{

inline constexpr std::size_t k_ColumnAlignment = 64;

[[nodiscard]] const ComponentType& RegisterComponentType(const ComponentType& type);

template <typename T>
ComponentType Describe()
{
    static_assert(alignof(T) <= k_ColumnAlignment);
    if constexpr (BufferElement<T>)
    {
        return {TypeOf<T>(), ComponentKind::Buffer, sizeof(void*), []() -> void* { return new std::vector<T>(); },
                [](void* buffer) { delete static_cast<std::vector<T>*>(buffer); }};
    }
    else
    {
        return {TypeOf<T>(), k_KindOf<T>, std::is_empty_v<T> ? 0 : std::uint32_t{sizeof(T)}};
    }
}

} // namespace Detail

template <AnyComponent T>
[[nodiscard]] const ComponentType& ComponentTypeOf()
{
    static const ComponentType& s_Type = Detail::RegisterComponentType(Detail::Describe<std::remove_const_t<T>>());
    return s_Type;
}

template <AnyComponent... Ts>
[[nodiscard]] ComponentList Components()
{
    return {&ComponentTypeOf<Ts>()...};
}

/// The value that a component has when it is added: all bytes zero, whatever its constructor says.
template <AnyComponent T>
[[nodiscard]] T Zeroed()
{
    T value{};
    std::memset(static_cast<void*>(&value), 0, sizeof value);
    return value;
}

} // namespace Engine
