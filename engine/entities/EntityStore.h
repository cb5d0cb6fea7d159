#pragma once

#include "engine/entities/Archetype.h"

#include <atomic>

namespace Engine
{

/// Entities and their components. The same calls in the same order give the same entities in the same rows.
///
/// An entity that does not exist, or a component that it lacks, is an ArgumentException, except to Exists and Has.
/// While a query is being walked, jobs may read and write values; making, destroying or moving an entity is then an
/// InvalidOperationException.
class EntityStore
{
public:
    /// The one archetype of these types, in any order. It lasts as long as the store.
    [[nodiscard]] Archetype& GetArchetype(ComponentList types);

    /// Its components are zeroed and enabled, its buffers empty.
    Entity Create(Archetype& archetype);
    void Destroy(Entity entity);

    [[nodiscard]] bool Exists(Entity entity) const;
    [[nodiscard]] std::int32_t Count() const;

    [[nodiscard]] bool Has(Entity entity, const ComponentType& type) const;

    /// These two do nothing when there is nothing to do.
    void Add(Entity entity, const ComponentType& type);
    void Remove(Entity entity, const ComponentType& type);

    /// Overwrites part of a component that is no buffer. A new shared value moves the entity to another chunk.
    void Write(Entity entity, const ComponentType& type, std::span<const std::byte> bytes, std::size_t offset = 0);
    void SetEnabled(Entity entity, const ComponentType& type, bool enabled);

    template <AnyComponent T>
    [[nodiscard]] bool Has(Entity entity) const
    {
        return Has(entity, ComponentTypeOf<T>());
    }

    template <AnyComponent T>
    void Add(Entity entity)
    {
        Add(entity, ComponentTypeOf<T>());
    }

    template <AnyComponent T>
    void Remove(Entity entity)
    {
        Remove(entity, ComponentTypeOf<T>());
    }

    template <AnyComponent T>
        requires(!BufferElement<T>)
    [[nodiscard]] T Get(Entity entity) const
    {
        const Place& place = PlaceOf(entity);
        if constexpr (SharedComponent<T>)
            return place.Home->Shared<T>();
        else if constexpr (std::is_empty_v<T>)
            return T();
        else
            return place.Home->Values<T>()[place.Row];
    }

    template <AnyComponent T>
        requires(!BufferElement<T>)
    void Set(Entity entity, T value)
    {
        const ComponentType& type = ComponentTypeOf<T>();
        Write(entity, type, std::as_bytes(std::span(&value, 1)).first(type.Size));
    }

    /// The reference is good until the buffer is removed or the entity destroyed.
    template <BufferElement T>
    [[nodiscard]] std::vector<T>& Buffer(Entity entity) const
    {
        const Place& place = PlaceOf(entity);
        return *place.Home->Buffers<T>()[place.Row];
    }

    template <EnableableComponent T>
    [[nodiscard]] bool IsEnabled(Entity entity) const
    {
        const Place& place = PlaceOf(entity);
        return place.Home->EnabledFlags(ComponentTypeOf<T>())[place.Row];
    }

    template <EnableableComponent T>
    void SetEnabled(Entity entity, bool enabled)
    {
        SetEnabled(entity, ComponentTypeOf<T>(), enabled);
    }

private:
    friend class EntityQuery;

    struct Place
    {
        Chunk* Home = nullptr; ///< Null while the index is free.
        std::int32_t Row = 0;
        std::int32_t Version = 1;
    };

    [[nodiscard]] const Place& PlaceOf(Entity entity) const;
    void BeginChange();
    void MoveToArchetype(Entity entity, ComponentList types);
    void Move(Entity entity, Archetype& archetype, const std::string& sharedValues);
    void Vacate(const Place& place);

    std::vector<std::unique_ptr<Archetype>> m_Archetypes; ///< In the order they were made, which queries follow.
    std::vector<Place> m_Places;                          ///< By entity index.
    std::vector<std::int32_t> m_FreeIndices;
    std::uint64_t m_Changes = 0; ///< Tells a query that its list of chunks is out of date.
    std::atomic<std::int32_t> m_Walks = 0;
};

} // namespace Engine
