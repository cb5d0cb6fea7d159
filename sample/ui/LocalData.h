#pragma once

#include "app/core/ManagerBase.h"
#include "engine/core/Delegate.h"

#include <optional>
#include <vector>

/// The local database as the game's features use it: a rename or a letter is worth keeping, but never worth stopping
/// the game for. A file that another connection holds past a short wait fails that use alone, and the next one tries
/// again. A damaged file is set aside and a new one begun. A file that cannot be read or written is left as it is, and
/// the rest of the run keeps its values in memory only; that is logged once.
namespace Sample::LocalData
{

/// The database manager of this run; null when there is none.
[[nodiscard]] std::shared_ptr<TqGame::AOT::ManagerBase> Database();

/// Runs `use`, which checks its own table before it reads or writes, since a file may have been begun anew since the
/// last use. After a failure (false or an exception), sets a damaged file aside and runs `use` once more on the new
/// one. False when `use` did not succeed: then the caller keeps what it has in memory.
bool Use(const Engine::Delegate<bool()>& use);

/// A value that a feature keeps in the local database and shows from memory. It is read from the file at the first
/// use that can read it, with the changes made before then applied to what was read, and from then on it is what the
/// feature shows. Every later use stores it where the file holds another value or none, as after a moment's lock or
/// once a damaged file has been set aside for a new one. It belongs to one database manager: with another, as in
/// another data folder, it is read anew.
template <typename T>
class Kept
{
public:
    using Value = std::optional<T>;
    using Change = Engine::Delegate<Value(Value)>;

    /// `read` gives the stored value, none when the file holds none, and `write` stores one; as any use of the
    /// database, each gives false or throws when it fails.
    Kept(Engine::Delegate<bool(Value&)> read, Engine::Delegate<bool(const T&)> write)
        : m_Reader(std::move(read)), m_Writer(std::move(write))
    {
    }

    /// What the feature shows.
    [[nodiscard]] const Value& Get()
    {
        Follow();
        return m_Value;
    }

    /// Changes what the feature shows, and stores it. False when it could not be stored now.
    bool Apply(const Change& change)
    {
        Follow();
        m_Value = change(m_Value);
        if (!m_Loaded)
            m_Early.push_back(change);
        return Sync();
    }

    /// Reads the file if it has not been read yet, and stores the value where the file holds another. False when the
    /// database could not be used.
    bool Sync()
    {
        Follow();
        return Use([this] {
            Value stored;
            if (!m_Reader(stored))
                return false;
            if (!m_Loaded)
            {
                m_Value = stored;
                for (const Change& change : std::exchange(m_Early, {}))
                    m_Value = change(m_Value);
                m_Loaded = true;
            }
            return !m_Value || m_Value == stored || m_Writer(*m_Value);
        });
    }

private:
    /// Starts anew with another database manager.
    void Follow()
    {
        std::shared_ptr<TqGame::AOT::ManagerBase> current = Database();
        if (current == m_Database.lock() && (current || !m_Followed))
            return;
        m_Database = current;
        m_Followed = current != nullptr;
        m_Value.reset();
        m_Early.clear();
        m_Loaded = false;
    }

    Engine::Delegate<bool(Value&)> m_Reader;
    Engine::Delegate<bool(const T&)> m_Writer;
    std::weak_ptr<TqGame::AOT::ManagerBase> m_Database;
    bool m_Followed = false; ///< Whether there was a database manager to follow, which may since have gone.
    Value m_Value;
    bool m_Loaded = false;       ///< Whether the file has been read since that database manager began.
    std::vector<Change> m_Early; ///< The changes made before then, to be applied to what is read.
};

} // namespace Sample::LocalData
