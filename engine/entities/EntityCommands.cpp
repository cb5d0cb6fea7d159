/*
 * Collects changes to entities as commands and applies them to a store later. Writers append under
 * the buffer's mutex, and each command carries a run number. PlayBack sorts by run, key and
 * sequence, applies what still makes sense and empties the buffer.
 */
#include "engine/entities/EntityCommands.h"

#include "engine/core/ScopeExit.h"

#include <algorithm>

namespace Engine
{

void EntityWriter::Record(Operation operation, Entity entity, const ComponentType* type, const void* bytes,
                          std::size_t size, std::size_t offset) const
{
    EntityCommands& buffer = *m_Commands;
    const std::scoped_lock lock(buffer.m_Mutex);

    // A serial command is a run of its own.
    const std::uint32_t run = m_SortKey ? buffer.m_Run : std::exchange(buffer.m_Run, buffer.m_Run + 2) + 1;
    // With m_Run at 0, a parallel command gets run 0, the next serial one run 1, and parallel ones
    // after that run 2. Start is an index, not a pointer, because m_Bytes may move as it grows.
    buffer.m_Recorded.push_back({run, m_SortKey.value_or(0), static_cast<std::uint32_t>(buffer.m_Recorded.size()),
                                 operation, entity, type, buffer.m_Bytes.size(), size, offset});
    const auto* first = static_cast<const std::byte*>(bytes);
    buffer.m_Bytes.insert(buffer.m_Bytes.end(), first, first + size);
}

void EntityCommands::Clear()
{
    m_Recorded.clear();
    m_Bytes.clear();
    m_Run = 0;
}

void EntityCommands::PlayBack(EntityStore& store)
{
    // Clears even when a command throws, so a later playback does not repeat the ones already
    // applied.
    const ScopeExit emptied([this] { Clear(); });
    // No two commands share a Sequence, so equal keys keep their recorded order although the sort
    // is not stable.
    const auto order = [](const Command& command) { return std::tie(command.Run, command.SortKey, command.Sequence); };
    if (!std::ranges::is_sorted(m_Recorded, {}, order))
        std::ranges::sort(m_Recorded, {}, order);

    for (const Command& command : m_Recorded)
        Play(command, store);
}

void EntityCommands::Play(const Command& command, EntityStore& store) const
{
    const Entity entity = command.Target;
    // Destroy and Add need only the entity. The others are also dropped when an earlier command
    // took their component away.
    const bool needsComponent = command.What != Operation::Destroy && command.What != Operation::Add;
    if (needsComponent ? !store.Has(entity, *command.Type) : !store.Exists(entity))
        return;

    switch (command.What)
    {
    case Operation::Destroy:
        return store.Destroy(entity);
    case Operation::Add:
        return store.Add(entity, *command.Type);
    case Operation::Remove:
        return store.Remove(entity, *command.Type);
    case Operation::Write:
        return store.Write(entity, *command.Type, std::span(m_Bytes).subspan(command.Start, command.Size),
                           command.Offset);
    case Operation::Enable:
    case Operation::Disable:
        return store.SetEnabled(entity, *command.Type, command.What == Operation::Enable);
    }
}

} // namespace Engine
