#pragma once

#include "battle/data/BattleSetting.h"
#include "engine/tasks/Task.h"

#include <random>
#include <unordered_map>

namespace Sample
{

/// The game's rules for one side, on top of the battle core: soldiers march in formation, turn on the nearest foe in
/// sight, and trade blows until one of them falls. Each side is a pawn type and a query layer of its own.
class Army : public Engine::TaskOwner
{
public:
    static constexpr int k_Files = 32;
    static constexpr int k_Ranks = 28;

    /// `typeID` is 1 or 2.
    Army(std::int32_t typeID, std::string unitName)
        : m_TypeID(typeID), m_UnitName(std::move(unitName)), m_Random(typeID)
    {
    }

    [[nodiscard]] Brn::Core::Battle::CommonSettingData Setting() const;

    /// Spawns the soldiers in a block around `center`, facing along x toward the middle of the map.
    Engine::Task<> Muster(Engine::Vector3 center);

    /// Sends everyone to his place in a block around `center`.
    void MarchTo(Engine::Vector3 center);

    /// Notes that a pawn has come to his destination, if he is one of ours and it is his place in the march.
    void Arrive(std::int64_t guid);

    /// Notes where a pawn is and faces, if he is one of ours.
    void Track(std::int64_t guid, Engine::Vector3 position, Engine::Vector3 facing);

    /// One logic frame of decisions.
    void Fight(Army& foe);

    [[nodiscard]] Engine::Vector3 Center() const;
    [[nodiscard]] int Survivors() const;

    /// Of the survivors, those who have reached their place since the last march began.
    [[nodiscard]] int Arrivals() const;

private:
    struct Soldier
    {
        std::int64_t Guid = 0;
        Engine::Vector3 Position{};
        Engine::Vector3 Place{}; ///< In the formation, from its centre.
        int Health = 0;
        int BusyUntil = 0; ///< The logic frame of his next decision, or of his removal once he has fallen.
        bool HasLeftMarch = false;
        bool HasArrived = false;
        Engine::Vector3 Facing{};
    };

    void March(Soldier& soldier) const;
    static void Halt(Soldier& soldier);
    [[nodiscard]] bool IsBlocked(const Soldier& soldier);
    void Decide(Soldier& soldier, Army& foe);
    void Strike(const Soldier& soldier, Soldier& victim);
    [[nodiscard]] Soldier* Find(std::int64_t guid);
    [[nodiscard]] Soldier* NearestTo(Engine::Vector3 point);

    std::int32_t m_TypeID;
    std::string m_UnitName;
    std::minstd_rand m_Random;
    Engine::Vector3 m_Goal{};
    std::vector<Soldier> m_Soldiers;
    std::unordered_map<std::int64_t, std::size_t> m_IndexOf; ///< Of those who have not been removed, by guid.
    std::vector<std::int64_t> m_Found;
};

} // namespace Sample
