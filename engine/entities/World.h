#pragma once

#include "engine/entities/EntityCommands.h"
#include "engine/entities/EntityQuery.h"

namespace Engine
{

class World;

/// A step of a world's update. It forks and joins its own jobs, so nothing of it runs on once OnUpdate has returned.
class System
{
public:
    explicit System(World& world) : m_World(world) {}
    System(const System&) = delete;
    System& operator=(const System&) = delete;
    virtual ~System() = default;

    bool Enabled = true;

protected:
    [[nodiscard]] World& GetWorld() const { return m_World; }
    [[nodiscard]] EntityStore& Entities() const;

    virtual void OnUpdate() = 0;

    /// Its world has been disposed, perhaps from inside this system's own update.
    virtual void OnDestroy() {}

private:
    friend class World;

    World& m_World;
};

/// An entity store with one of every registered system, updated once a frame until it is disposed.
class World : public std::enable_shared_from_this<World>
{
public:
    /// Ordering constraints that contradict each other are an InvalidOperationException.
    [[nodiscard]] static std::shared_ptr<World> Create(std::string name);
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World() { Dispose(); }

    [[nodiscard]] const std::string& Name() const { return m_Name; }
    [[nodiscard]] bool IsAlive() const { return m_Alive; }
    [[nodiscard]] EntityStore& Entities() { return m_Entities; }

    /// Played back when the last system of an update has run.
    [[nodiscard]] EntityCommands& EndOfUpdate() { return m_EndOfUpdate; }

    /// Null when no such system is registered.
    template <std::derived_from<System> T>
    [[nodiscard]] T* Find() const
    {
        return static_cast<T*>(Find(TypeOf<T>()));
    }

    /// The frame loop calls it. A system that throws is logged, and the others still run.
    void Update();

    /// No system runs afterwards. The memory goes with the last shared_ptr, so a callback may end its own world.
    void Dispose();

private:
    explicit World(std::string name) : m_Name(std::move(name)) {}

    [[nodiscard]] System* Find(Type type) const;

    std::string m_Name;
    bool m_Alive = true;
    EntityStore m_Entities;
    EntityCommands m_EndOfUpdate;
    std::vector<std::pair<Type, std::unique_ptr<System>>> m_Systems; ///< In update order.
};

namespace Detail
{

struct SystemType
{
    Type Name;
    std::unique_ptr<System> (*Make)(World&);
};

template <typename T>
std::unique_ptr<System> MakeSystem(World& world)
{
    return std::make_unique<T>(world);
}

void RegisterSystems(std::initializer_list<SystemType> sequence);

} // namespace Detail

/// Puts systems into every world made from now on, each running before the next one listed. A system may be in
/// several sequences, which is how one is fitted between others; what they leave open is decided by name.
///     const SystemSequence<SeekSystem, MoveSystem> k_Movement;
template <std::derived_from<System>... Systems>
struct SystemSequence
{
    SystemSequence() { Detail::RegisterSystems({{TypeOf<Systems>(), Detail::MakeSystem<Systems>}...}); }
};

} // namespace Engine
