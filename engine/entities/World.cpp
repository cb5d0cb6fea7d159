/*
 * Builds worlds from the registered systems and runs them once a frame. Registration notes which
 * system must follow which; Create turns that into one order and makes a system of each. Update
 * runs them in that order and then plays back the commands they left in the shared buffer. Dispose
 * unhooks the world from the frame loop but leaves the systems in memory, since it may be called
 * from one of them.
 */
#include "engine/entities/World.h"

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"

namespace Engine
{
namespace
{

struct Registration
{
    Detail::SystemType System;
    std::vector<Type> After;
};

/// Sorted by name.
std::vector<Registration>& Registrations()
{
    // A local static exists from its first use, so sequences declared as globals in other sources
    // can register in any order.
    static std::vector<Registration> s_Registrations;
    return s_Registrations;
}

// Takes the first system by name whose predecessors are all placed, then searches again from the
// start. With Blend, Move and Seek, where Move follows Seek, the order is Blend, Seek, Move.
std::vector<Detail::SystemType> InUpdateOrder()
{
    std::vector<Detail::SystemType> ordered;
    const auto isPlaced = [&](Type type) { return std::ranges::count(ordered, type, &Detail::SystemType::Name) > 0; };
    const auto isReady = [&](const Registration& next) { return std::ranges::all_of(next.After, isPlaced); };

    for (std::vector<Registration> waiting = Registrations(); !waiting.empty();)
    {
        const auto next = std::ranges::find_if(waiting, isReady);
        // Each predecessor is itself registered, so when none is ready, some wait for each other.
        if (next == waiting.end())
            throw InvalidOperationException("The systems before " + waiting[0].System.Name.FullName() +
                                            " form a circle.");
        ordered.push_back(next->System);
        waiting.erase(next);
    }
    return ordered;
}

} // namespace

void Detail::RegisterSystems(std::initializer_list<SystemType> sequence)
{
    std::vector<Registration>& all = Registrations();
    Type previous;
    for (const SystemType& system : sequence)
    {
        auto entry = std::ranges::lower_bound(all, system.Name.FullName(), {},
                                              [](const Registration& other) { return other.System.Name.FullName(); });
        if (entry == all.end() || entry->System.Name != system.Name)
            entry = all.insert(entry, {system});
        // Predecessors add up over sequences: Seek, Move and then Avoid, Move make Move wait for
        // both. They are kept by type because inserting shifts the entries.
        if (previous)
            entry->After.push_back(previous);
        previous = system.Name;
    }
}

EntityStore& System::Entities() const
{
    return m_World.Entities();
}

std::shared_ptr<World> World::Create(std::string name)
{
    std::shared_ptr<World> world(new World(std::move(name)));
    for (const Detail::SystemType& system : InUpdateOrder())
        world->m_Systems.emplace_back(system.Name, system.Make(*world));
    // Hooked up last, so a system that throws while being made leaves no callbacks behind.
    FrameLoop::On(Phase::Entities).Add({world.get(), &World::Update});
    FrameLoop::OnShutdown().Add({world.get(), &World::Dispose});
    return world;
}

void World::Update()
{
    // A system may let go of the last shared_ptr to its world; this one keeps the world until the
    // update ends.
    const std::shared_ptr<World> hold = shared_from_this();
    for (const auto& entry : m_Systems)
    {
        System& system = *entry.second;
        if (m_Alive && system.Enabled)
            Log::Guard([&] { system.OnUpdate(); });
        // Keeps the parallel commands of one system ahead of the next one's, whatever their keys:
        // key 9 here is played back before key 0 there.
        m_EndOfUpdate.Fence();
    }
    m_EndOfUpdate.PlayBack(m_Entities);
}

void World::Dispose()
{
    // Cleared before any OnDestroy runs, so a nested call, or the destructor's later one, returns
    // here.
    if (!std::exchange(m_Alive, false))
        return;
    FrameLoop::On(Phase::Entities).Remove({this, &World::Update});
    FrameLoop::OnShutdown().Remove({this, &World::Dispose});
    for (const auto& entry : m_Systems)
        Log::Guard([&] { entry.second->OnDestroy(); });
}

System* World::Find(Type type) const
{
    const auto found = std::ranges::find_if(m_Systems, [&](const auto& entry) { return entry.first == type; });
    return found != m_Systems.end() ? found->second.get() : nullptr;
}

} // namespace Engine
