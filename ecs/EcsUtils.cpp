/*
 * Owns the current entity world and the command buffer that defers changes to it, and composes
 * poses. InitWorld must run before EntityManager is used; commands then collect until Update plays
 * them back. Release ends both the world and its pending commands, and is also hooked to engine
 * shutdown.
 */
#include "ecs/EcsUtils.h"

#include "engine/core/FrameLoop.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

using namespace Engine;

namespace TqGame::TqEcs
{
namespace
{

const SystemSequence<EcsAlwaysUpdateVersionSystem> k_Systems;

std::shared_ptr<World> s_World;
EntityCommands s_Commands;
std::int32_t s_QualityLevel = 3;

} // namespace

UTransform::UTransform(Handle<Transform> transform)
    : UTransform(transform ? UTransform(transform->Position(), transform->Rotation(), transform->LocalScale())
                           : UTransform(Vector3(0)))
{
}

// Rotates first, then scales, then offsets. With a parent at (10, 0, 0), turned 90 degrees about Y
// and scaled (2, 1, 1), the local position (0, 0, 1) turns to (1, 0, 0), scales to (2, 0, 0) and
// lands at (12, 0, 0).
UTransform ULocalTransform::UpdateByParent(const UTransform& parentTransform) const
{
    return UTransform(parentTransform.Position + parentTransform.Scale * (parentTransform.Rotation * Position),
                      parentTransform.Rotation * Rotation, parentTransform.Scale * Scale);
}

void EcsAlwaysUpdateVersionSystem::OnUpdate()
{
    m_Query.ForEach<UVersion>([current = EcsUtils::GetCurrentVersion()](UVersion& version) { version = current; });
}

void EcsUtils::InitWorld(std::string worldName)
{
    // Takes the previous shutdown hook away too, so that only one is registered at a time.
    Release();
    s_World = World::Create(std::move(worldName));
    FrameLoop::OnShutdown().Add(Release);
}

void EcsUtils::Release()
{
    // The buffer outlives the world, so leftover commands would otherwise be played into the next
    // one.
    s_Commands.Clear();
    // Emptying s_World before Dispose means that Inited is already false while the world is torn
    // down, and a repeated Release finds nothing to dispose.
    if (const std::shared_ptr<World> world = std::move(s_World))
    {
        FrameLoop::OnShutdown().Remove(Release);
        world->Dispose();
    }
}

void EcsUtils::Update()
{
    // Commands recorded without a world stay queued until InitWorld or Release drops them.
    if (Inited())
        s_Commands.PlayBack(EntityManager());
}

bool EcsUtils::Inited()
{
    return s_World != nullptr;
}

const std::shared_ptr<World>& EcsUtils::CurrentWorld()
{
    return s_World;
}

EntityStore& EcsUtils::EntityManager()
{
    return Deref(s_World, "entity world").Entities();
}

EntityCommands& EcsUtils::commandBuffer()
{
    return s_Commands;
}

bool EcsUtils::IsExist(Entity entity)
{
    return Inited() && EntityManager().Exists(entity);
}

void EcsUtils::DestroyImmediately(Entity entity)
{
    if (IsExist(entity))
        EntityManager().Destroy(entity);
}

void EcsUtils::Destroy(Entity entity)
{
    if (IsExist(entity))
        s_Commands.Destroy(entity);
}

void EcsUtils::SetAlwaysUpdateVersion(Entity entity, bool isAdd)
{
    if (!IsExist(entity))
        return;
    // This changes the tag alone: an entity without a UVersion is still not matched by the
    // system's query.
    if (isAdd)
        EntityManager().Add<UAlwaysUpdateVersion>(entity);
    else
        EntityManager().Remove<UAlwaysUpdateVersion>(entity);
}

void EcsUtils::SetVersion(Entity entity, std::int32_t version)
{
    SetComponentDataAsync(entity, UVersion{version});
}

UVersion EcsUtils::GetCurrentVersion()
{
    return {Time::FrameCount()};
}

Matrix4x4 EcsUtils::GetFloat4x4(const UTransform& transform)
{
    return TRS(transform.Position, transform.Rotation, transform.Scale);
}

Matrix4x4 EcsUtils::GetFloat4x4(const UTransform& transform, const UTransform& parent)
{
    // The first pose is read as local to the parent. Where rotation meets uneven scale, the result
    // can differ from the product of the two matrices.
    return GetFloat4x4(ULocalTransform(transform).UpdateByParent(parent));
}

bool EcsUtils::IsNaN(const Matrix4x4& val)
{
    // One NaN element is enough; infinity does not count.
    return glm::any(glm::isnan(val[0]) || glm::isnan(val[1]) || glm::isnan(val[2]) || glm::isnan(val[3]));
}

std::int32_t EcsUtils::GetQualityLevel()
{
    return s_QualityLevel;
}

void EcsUtils::SetQualityLevel(std::int32_t tLevel)
{
    s_QualityLevel = tLevel;
}

float EcsUtils::GameTime()
{
    return static_cast<float>(Time::Now());
}

} // namespace TqGame::TqEcs
