/*
 * Maps entity handles to rows of chunks and moves rows about as components come and go. m_Places
 * holds the chunk, row and version for each entity index, and has to be updated whenever a row
 * moves. Adding or removing a component, or writing a new shared value, ends in Move, which fills
 * a row elsewhere and vacates the old one. Structural changes pass through BeginChange first,
 * which refuses them during a walk and makes queries list their chunks again.
 */
#include "engine/entities/EntityStore.h"

#include "engine/core/Exception.h"
#include "engine/core/Format.h"

#include <algorithm>
#include <limits>

namespace Engine
{

Archetype& EntityStore::GetArchetype(ComponentList types)
{
    // Ids depend on which code ran first. Names do not, so the layout of the shared values is the same in every run.
    std::ranges::sort(types, [](const ComponentType* a, const ComponentType* b) {
        return std::tie(a->Name.FullName(), a->Id) < std::tie(b->Name.FullName(), b->Id);
    });
    // Sorting has put duplicates side by side, and gives equal sets the same list, so the search
    // below can compare the lists directly.
    types.erase(std::unique(types.begin(), types.end()), types.end());

    for (const auto& archetype : m_Archetypes)
    {
        if (archetype->Types() == types)
            return *archetype;
    }
    // Queries need not hear of a new archetype: it holds no entities, and the first to enter it
    // goes through BeginChange. The unique_ptr keeps references to it good when the vector grows.
    return *m_Archetypes.emplace_back(std::make_unique<Archetype>(std::move(types)));
}

Entity EntityStore::Create(Archetype& archetype)
{
    if (std::ranges::none_of(m_Archetypes, [&](const auto& own) { return own.get() == &archetype; }))
        throw ArgumentException("The archetype belongs to another store.");
    BeginChange();
    // A new index goes through the free list as well, so the code below has one path. The index
    // freed last is reused first.
    if (m_FreeIndices.empty())
    {
        m_FreeIndices.push_back(static_cast<std::int32_t>(m_Places.size()));
        m_Places.emplace_back();
    }

    Place& place = m_Places[m_FreeIndices.back()];
    const Entity entity{m_FreeIndices.back(), place.Version};
    m_FreeIndices.pop_back();
    place.Home = &archetype.AddRow(std::string(archetype.m_SharedBytes, '\0'), entity);
    place.Row = place.Home->Count() - 1;
    for (const ComponentType* type : archetype.Types())
        place.Home->InitCell(*type, place.Row);
    return entity;
}

void EntityStore::Destroy(Entity entity)
{
    // A copy, because the slot is overwritten below while the old chunk and row are still needed.
    const Place place = PlaceOf(entity);
    BeginChange();
    for (const ComponentType* type : place.Home->GetArchetype().Types())
        place.Home->FreeCell(*type, place.Row);
    Vacate(place);

    // Raising the version makes old handles to this index stale. It goes from 1 to 2 and so on,
    // and from 2147483647 back to 1, so it is never 0.
    m_Places[entity.Index] = {.Version = entity.Version % std::numeric_limits<std::int32_t>::max() + 1};
    m_FreeIndices.push_back(entity.Index);
}

bool EntityStore::Exists(Entity entity) const
{
    // A negative index becomes a huge unsigned one, so a single comparison covers both ends. The
    // test of Home matters too, as a free slot already carries its next version.
    const auto index = static_cast<std::size_t>(entity.Index);
    return index < m_Places.size() && m_Places[index].Home && m_Places[index].Version == entity.Version;
}

std::int32_t EntityStore::Count() const
{
    return static_cast<std::int32_t>(m_Places.size() - m_FreeIndices.size());
}

bool EntityStore::Has(Entity entity, const ComponentType& type) const
{
    return Exists(entity) && m_Places[entity.Index].Home->GetArchetype().Find(type);
}

void EntityStore::Add(Entity entity, const ComponentType& type)
{
    // Has is also false for an entity that does not exist; PlaceOf then throws.
    if (Has(entity, type))
        return;
    ComponentList types = PlaceOf(entity).Home->GetArchetype().Types();
    types.push_back(&type);
    MoveToArchetype(entity, std::move(types));
}

void EntityStore::Remove(Entity entity, const ComponentType& type)
{
    const Archetype& archetype = PlaceOf(entity).Home->GetArchetype();
    if (!archetype.Find(type))
        return;
    ComponentList types = archetype.Types();
    std::erase(types, &type);
    MoveToArchetype(entity, std::move(types));
}

void EntityStore::Write(Entity entity, const ComponentType& type, std::span<const std::byte> bytes, std::size_t offset)
{
    const Place& place = PlaceOf(entity);
    Chunk& chunk = *place.Home;
    const Archetype::Column& column = chunk.GetArchetype().Require(type);
    // The offset is compared first so that the subtraction cannot wrap. With a size of 12, offset
    // 8 leaves room for 4 bytes, and offset 16 is refused before 12 - 16 is worked out.
    if (type.Kind == ComponentKind::Buffer || offset > type.Size || bytes.size() > type.Size - offset)
        throw ArgumentException("These bytes are no part of a " + type.Name.FullName() + ".");

    // Values are overwritten in place without BeginChange, so this is allowed during a walk and
    // leaves the lists of queries valid.
    if (type.Kind != ComponentKind::Shared)
    {
        std::ranges::copy(bytes, chunk.Cell(type, place.Row) + offset);
        return;
    }

    // Shared values belong to the whole group of chunks, so the bytes are patched in a copy and
    // the entity moves to the group with that value. Writing the value it already has changes
    // nothing.
    std::string sharedValues = chunk.m_Group->first;
    std::ranges::copy(bytes, reinterpret_cast<std::byte*>(sharedValues.data()) + column.Offset + offset);
    if (sharedValues != chunk.m_Group->first)
        Move(entity, chunk.m_Archetype, sharedValues);
}

void EntityStore::SetEnabled(Entity entity, const ComponentType& type, bool enabled)
{
    if (type.Kind != ComponentKind::Enableable)
        throw ArgumentException(type.Name.FullName() + " cannot be switched off.");
    const Place& place = PlaceOf(entity);
    // Queries cache the enabled flags when they list their chunks, so switching one counts as a
    // change although no row moves.
    BeginChange();
    place.Home->EnabledFlags(type)[place.Row] = enabled;
}

// The reference points into m_Places: Create may invalidate it, and Move and Destroy overwrite
// what it refers to.
const EntityStore::Place& EntityStore::PlaceOf(Entity entity) const
{
    if (!Exists(entity))
        throw ArgumentException(Format("There is no entity {0}:{1}.", entity.Index, entity.Version));
    return m_Places[entity.Index];
}

void EntityStore::BeginChange()
{
    if (m_Walks > 0)
        throw InvalidOperationException("Entities cannot be made, moved or destroyed while a query is being walked.");
    ++m_Changes;
}

void EntityStore::MoveToArchetype(Entity entity, ComponentList types)
{
    const Chunk& from = *PlaceOf(entity).Home;
    Archetype& archetype = GetArchetype(std::move(types));

    // Shared components new to the entity start zeroed. Those it already has are copied one by
    // one, since their offsets may differ between the two archetypes.
    std::string sharedValues(archetype.m_SharedBytes, '\0');
    for (const ComponentType* type : archetype.Types())
    {
        if (type->Kind == ComponentKind::Shared && from.GetArchetype().Find(*type))
            sharedValues.replace(archetype.Require(*type).Offset, type->Size, from.SharedBytes(*type));
    }
    Move(entity, archetype, sharedValues);
}

// Callers come here only when the types or the shared values differ, so the new row is never in
// the old chunk.
void EntityStore::Move(Entity entity, Archetype& archetype, const std::string& sharedValues)
{
    BeginChange();
    const Place from = PlaceOf(entity);
    Chunk& to = archetype.AddRow(sharedValues, entity);
    const std::int32_t row = to.Count() - 1;

    for (const ComponentType* type : archetype.Types())
    {
        if (from.Home->GetArchetype().Find(*type))
            to.CopyCell(*type, row, *from.Home, from.Row);
        else
            to.InitCell(*type, row);
    }
    // Only components that the new archetype lacks are freed. The others were carried over by
    // CopyCell.
    for (const ComponentType* type : from.Home->GetArchetype().Types())
    {
        if (!archetype.Find(*type))
            from.Home->FreeCell(*type, from.Row);
    }

    Vacate(from);
    m_Places[entity.Index] = {&to, row, entity.Version};
}

// Another entity may be put into the vacated row, and its place then has to follow, or its handle
// would lead to the wrong row.
void EntityStore::Vacate(const Place& place)
{
    if (const Entity moved = place.Home->m_Archetype.RemoveRow(*place.Home, place.Row))
        m_Places[moved.Index] = {place.Home, place.Row, moved.Version};
}

} // namespace Engine
