#pragma once

#include "ecs/Components.h"
#include "engine/entities/World.h"
#include "foundation/utils/MathUtils.h"

namespace TqGame::TqEcs
{

/// Stamps the frame count into the UVersion of the entities that ask for it.
class EcsAlwaysUpdateVersionSystem final : public Engine::System
{
public:
    using System::System;

private:
    void OnUpdate() override;

    Engine::EntityQuery m_Query{Entities(), Engine::Components<UAlwaysUpdateVersion, UVersion>()};
};

/// The one entity world of the game, for the main thread. An operation acts at once or, if its name ends in Async,
/// at the next Update. Without a world no entity exists.
namespace EcsUtils
{

using Engine::AnyComponent;
using Engine::BufferElement;
using Engine::Entity;
using Engine::SharedComponent;
using Engine::ValueComponent;

/// Ends the world there is, with its entities and its unplayed commands, and starts another.
void InitWorld(std::string worldName);
void Release();

/// Plays the shared buffer back. The scripts call it once a frame.
void Update();

[[nodiscard]] bool Inited();
[[nodiscard]] const std::shared_ptr<Engine::World>& CurrentWorld();

/// A NullReferenceException without a world.
[[nodiscard]] Engine::EntityStore& EntityManager();
[[nodiscard]] Engine::EntityCommands& commandBuffer();

/// An entity's guid has its index in the high half and its version in the low one. The null entity's is 0.
[[nodiscard]] constexpr std::int64_t ToLong(Entity entity)
{
    return Utils::Int2ToLong(entity.Index, entity.Version);
}

[[nodiscard]] constexpr Entity ToEntity(std::int64_t guid)
{
    return {Utils::LongToInt2(guid).x, Utils::LongToInt2(guid).y};
}

[[nodiscard]] bool IsExist(Entity entity);
void DestroyImmediately(Entity entity);

/// At the next Update.
void Destroy(Entity entity);

template <AnyComponent T>
[[nodiscard]] bool HasComponent(Entity entity)
{
    return Inited() && EntityManager().Has<T>(entity);
}

/// These two give zeros for a component or an entity that is not there.
template <ValueComponent T>
[[nodiscard]] T GetComponentData(Entity entity)
{
    return HasComponent<T>(entity) ? EntityManager().Get<T>(entity) : Engine::Zeroed<T>();
}

template <SharedComponent T>
[[nodiscard]] T GetSharedComponentData(Entity entity)
{
    return HasComponent<T>(entity) ? EntityManager().Get<T>(entity) : Engine::Zeroed<T>();
}

template <ValueComponent T>
void SetOrAddComponentData(Entity entity, const T& componentData)
{
    if (!IsExist(entity))
        return;
    EntityManager().Add<T>(entity);
    EntityManager().Set(entity, componentData);
}

template <SharedComponent T>
void SetSharedComponentData(Entity entity, const T& componentData)
{
    if (HasComponent<T>(entity))
        EntityManager().Set(entity, componentData);
}

/// These two have no guard: what is missing is an ArgumentException. Adding a buffer again keeps its elements.
template <BufferElement T>
std::vector<T>& AddBuffer(Entity entity)
{
    EntityManager().Add<T>(entity);
    return EntityManager().Buffer<T>(entity);
}

template <BufferElement T>
[[nodiscard]] std::vector<T>& GetBuffer(Entity entity, bool /*isReadOnly*/ = false)
{
    return EntityManager().Buffer<T>(entity);
}

/// Makes it `count` zeroed elements.
template <BufferElement T>
std::vector<T>& resize(std::vector<T>& targetAarray, std::int32_t count)
{
    if (count < 0)
        throw Engine::ArgumentOutOfRangeException("A buffer's length cannot be negative.");
    targetAarray.assign(count, Engine::Zeroed<T>());
    return targetAarray;
}

/// Dropped unless the entity has the component now, even when its add is waiting in the buffer.
template <ValueComponent T>
void SetComponentDataAsync(Entity entity, const T& componentData)
{
    if (HasComponent<T>(entity))
        commandBuffer().Set(entity, componentData);
}

template <SharedComponent T>
void SetSharedComponentDataAsync(Entity entity, const T& componentData)
{
    if (HasComponent<T>(entity))
        commandBuffer().Set(entity, componentData);
}

template <ValueComponent T>
void SetOrAddComponentDataAsync(Entity entity, const T& componentData)
{
    if (HasComponent<T>(entity))
        commandBuffer().Set(entity, componentData);
    else if (IsExist(entity))
        commandBuffer().Add(entity, componentData);
}

template <ValueComponent T>
void AddComponentAsync(Entity entity, const T& component)
{
    commandBuffer().Add(entity, component);
}

template <SharedComponent T>
void AddShareComponentAsync(Entity entity, const T& component)
{
    commandBuffer().Add(entity, component);
}

template <AnyComponent T>
void RemoveComponentAsync(Entity entity)
{
    commandBuffer().Remove<T>(entity);
}

void SetAlwaysUpdateVersion(Entity entity, bool isAdd);

/// At the next Update.
void SetVersion(Entity entity, std::int32_t version);
[[nodiscard]] UVersion GetCurrentVersion();

[[nodiscard]] Engine::Matrix4x4 GetFloat4x4(const UTransform& transform);
[[nodiscard]] Engine::Matrix4x4 GetFloat4x4(const UTransform& transform, const UTransform& parent);
[[nodiscard]] bool IsNaN(const Engine::Matrix4x4& val);

[[nodiscard]] inline Engine::Vector3 Position(const Engine::Matrix4x4& matrix)
{
    return matrix[3];
}

/// Kept for the scripts; 3 at first.
[[nodiscard]] std::int32_t GetQualityLevel();
void SetQualityLevel(std::int32_t tLevel);

/// The engine's time, not the battle's.
[[nodiscard]] float GameTime();

} // namespace EcsUtils
} // namespace TqGame::TqEcs
