/*
 * Tracks live objects in a table of slots, through which an ObjectId resolves to a pointer or to
 * null. The constructor claims a slot and raises its generation; Unregister empties the slot and
 * offers it for reuse. Destroy only queues the id, and DestroyPending later calls DestroyNow on
 * those that still resolve.
 */
#include "engine/core/Object.h"

#include "engine/core/Log.h"

namespace Engine
{
namespace
{

struct Slot
{
    Object* Occupant = nullptr;
    std::uint32_t Generation = 0;
};

struct Registry
{
    std::vector<Slot> Slots;
    std::vector<std::uint32_t> FreeSlots;
    std::vector<ObjectId> Doomed;
};

Registry& TheRegistry()
{
    static auto* const s_Registry = new Registry; // assets held by other statics unregister as the process ends
    return *s_Registry;
}

} // namespace

Object::Object(Type kind) : m_Kind(kind)
{
    Registry& registry = TheRegistry();
    if (registry.FreeSlots.empty())
    {
        m_Id.Slot = static_cast<std::uint32_t>(registry.Slots.size());
        registry.Slots.emplace_back();
    }
    else
    {
        m_Id.Slot = registry.FreeSlots.back();
        registry.FreeSlots.pop_back();
    }

    Slot& slot = registry.Slots[m_Id.Slot];
    slot.Occupant = this;
    // A new slot starts at 1, so a default id finds nothing. On reuse 1 becomes 2, and ids of the
    // former occupant stop matching.
    m_Id.Generation = ++slot.Generation;
}

Object::~Object()
{
    Unregister();
}

void Object::Destroy()
{
    TheRegistry().Doomed.push_back(m_Id);
}

Object* Object::Find(ObjectId id)
{
    const std::vector<Slot>& slots = TheRegistry().Slots;
    return id.Slot < slots.size() && slots[id.Slot].Generation == id.Generation ? slots[id.Slot].Occupant : nullptr;
}

std::vector<Object*> Object::All()
{
    std::vector<Object*> objects;
    for (const Slot& slot : TheRegistry().Slots)
    {
        if (slot.Occupant != nullptr)
            objects.push_back(slot.Occupant);
    }
    return objects;
}

void Object::DestroyPending()
{
    std::vector<ObjectId>& doomed = TheRegistry().Doomed;
    // Walks by index because DestroyNow may queue more ids and reallocate the vector.
    for (std::size_t i = 0; i < doomed.size(); ++i)
    {
        if (Object* object = Find(doomed[i]))
            Log::Guard([&] { object->DestroyNow(); });
    }
    doomed.clear();
}

void Object::Unregister()
{
    // The destructor calls this even after an earlier Unregister; unchecked, that would free the
    // slot twice or evict its new occupant.
    if (!IsAlive())
        return;
    Registry& registry = TheRegistry();
    registry.Slots[m_Id.Slot].Occupant = nullptr;
    registry.FreeSlots.push_back(m_Id.Slot);
}

} // namespace Engine
