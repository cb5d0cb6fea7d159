#pragma once

#include "engine/entities/EntityStore.h"

#include <mutex>
#include <optional>

namespace Engine
{

class EntityCommands;

/// Records changes to entities. A writer is cheap to copy, and good until its buffer is next played back.
class EntityWriter
{
public:
    void Destroy(Entity entity) const { Record(Operation::Destroy, entity, nullptr); }

    template <AnyComponent T>
    void Add(Entity entity) const
    {
        Record(Operation::Add, entity, &ComponentTypeOf<T>());
    }

    template <AnyComponent T>
    void Add(Entity entity, const T& value) const
    {
        Add<T>(entity);
        Set(entity, value);
    }

    template <AnyComponent T>
    void Remove(Entity entity) const
    {
        Record(Operation::Remove, entity, &ComponentTypeOf<T>());
    }

    template <AnyComponent T>
        requires(!BufferElement<T>)
    void Set(Entity entity, const T& value) const
    {
        Record(Operation::Write, entity, &ComponentTypeOf<T>(), &value, ComponentTypeOf<T>().Size);
    }

    /// Sets one field, and leaves the others as they are at playback.
    template <ValueComponent T, typename Value>
    void SetField(Entity entity, Value T::* field, const Value& value) const
    {
        const T sample{};
        const auto offset = reinterpret_cast<const char*>(&(sample.*field)) - reinterpret_cast<const char*>(&sample);
        Record(Operation::Write, entity, &ComponentTypeOf<T>(), &value, sizeof value, offset);
    }

    template <EnableableComponent T>
    void SetEnabled(Entity entity, bool enabled) const
    {
        Record(enabled ? Operation::Enable : Operation::Disable, entity, &ComponentTypeOf<T>());
    }

private:
    friend class EntityCommands;

    enum class Operation : std::uint8_t
    {
        Destroy,
        Add,
        Remove,
        Write,
        Enable,
        Disable
    };

    EntityWriter(EntityCommands& commands, std::optional<std::int32_t> sortKey)
        : m_Commands(&commands), m_SortKey(sortKey)
    {
    }

    void Record(Operation operation, Entity entity, const ComponentType* type, const void* bytes = nullptr,
                std::size_t size = 0, std::size_t offset = 0) const;

    EntityCommands* m_Commands;
    std::optional<std::int32_t> m_SortKey; ///< None for the buffer's own, serial, writer.
};

/// Changes to entities, kept for a moment when no query is being walked. They are played back in the order recorded.
/// One whose entity or component has gone by then is skipped. A warm buffer allocates nothing.
class EntityCommands : public EntityWriter
{
public:
    EntityCommands() : EntityWriter(*this, std::nullopt) {}
    EntityCommands(const EntityCommands&) = delete;
    EntityCommands& operator=(const EntityCommands&) = delete;

    /// A writer for one work item of a parallel job. Whatever such writers record between two serial commands is
    /// played back by ascending key, so the order does not depend on the threads if no two items share a key.
    [[nodiscard]] EntityWriter ParallelWriter(std::int32_t sortKey) { return {*this, sortKey}; }

    /// Ends a run of parallel commands: whatever is recorded later is played back later.
    void Fence() { ++m_Run; }

    [[nodiscard]] bool Empty() const { return m_Recorded.empty(); }
    void Clear();

    /// Leaves it empty.
    void PlayBack(EntityStore& store);

private:
    friend class EntityWriter;

    struct Command
    {
        std::uint32_t Run;
        std::int32_t SortKey;
        std::uint32_t Sequence;
        Operation What;
        Entity Target;
        const ComponentType* Type;
        std::size_t Start; ///< Of its bytes in m_Bytes.
        std::size_t Size;
        std::size_t Offset; ///< Of its bytes in the component.
    };

    void Play(const Command& command, EntityStore& store) const;

    std::mutex m_Mutex;
    std::vector<Command> m_Recorded;
    std::vector<std::byte> m_Bytes;
    std::uint32_t m_Run = 0;
};

} // namespace Engine
