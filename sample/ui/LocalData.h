#pragma once

#include "app/core/ManagerBase.h"
#include "engine/core/Delegate.h"
#include "engine/core/Signal.h"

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
/// one, which then receives every kept value whole. False when `use` did not succeed: then the caller keeps what it
/// has in memory. After a busy file, what the kept values could not store waits for it: once a second the file is
/// asked, without waiting, whether it is free, and as soon as it is, that is stored.
bool Use(const Engine::Delegate<bool()>& use);

/// Stores what the kept values of this run wait to store, and reads those not read yet, as when the app pauses or the
/// game is left, since a quit may follow. Stops at the first that fails, which a busy file makes each of them do:
/// false when anything still waits.
bool StoreWaiting();

/// What the upkeep of the local data sees of a kept value, whatever its type. Each is listed from its making to its
/// end, so that a file begun anew receives them all.
class KeptBase
{
public:
    KeptBase(const KeptBase&) = delete;
    KeptBase& operator=(const KeptBase&) = delete;

    /// Reads the file, and stores there what waits to be stored, applied to what the file holds; with nothing waiting,
    /// takes what the file holds. False when the database could not be used.
    virtual bool Sync() = 0;

    /// Whether it belongs to this run's database manager and waits for the file: it has not been read since that
    /// manager began, or it has changes that are not stored yet.
    [[nodiscard]] virtual bool Waiting() = 0;

    /// For the upkeep, once the file has been begun anew: it holds nothing of this value, so the whole of what the
    /// feature shows waits to be stored.
    virtual void BeginAnew() = 0;

    /// Raised when what the feature shows has changed, by a change of its own or by a read of the file, as once a
    /// lock has passed or another program has stored another value.
    [[nodiscard]] Engine::Signal<>& Changed() { return m_Changed; }

protected:
    KeptBase();
    ~KeptBase();

private:
    Engine::Signal<> m_Changed;
};

/// A value that a feature keeps in the local database and shows from memory. What this run changes waits as a list
/// of changes until it is stored; each store applies them to what the file holds at that moment, so that a value
/// that another program or another run stored meanwhile is changed, not overwritten. A read with nothing waiting
/// takes what the file holds. It belongs to one database manager: with another, as in another data folder, it is
/// read anew.
template <typename T>
class Kept final : public KeptBase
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

    Kept(const Kept&) = delete;
    Kept& operator=(const Kept&) = delete;
    ~Kept() = default;

    /// What the feature shows.
    [[nodiscard]] const Value& Get()
    {
        Follow();
        return m_Value;
    }

    /// Changes what the feature shows, and stores the change. False when it could not be stored now: then it waits.
    bool Apply(const Change& change)
    {
        Follow();
        m_Waiting.push_back(change);
        Show(change(m_Value));
        return Sync();
    }

    bool Sync() override
    {
        Follow();
        const bool stored = Use({this, &Kept::Store});
        if (std::exchange(m_Unseen, false))
            Changed().Raise();
        return stored;
    }

    [[nodiscard]] bool Waiting() override { return Belongs() && (!m_Read || !m_Waiting.empty()); }

    void BeginAnew() override
    {
        if (!Belongs())
            return;
        m_Read = true;
        m_Waiting.clear();
        if (m_Value)
            m_Waiting.push_back([whole = *m_Value](const Value&) { return Value(whole); });
    }

private:
    /// One use of the file: false or an exception when it failed, and then whatever waits goes on waiting.
    bool Store()
    {
        Value stored;
        if (!m_Reader(stored))
            return false;
        Value next = stored;
        for (const Change& change : m_Waiting)
            next = change(next);
        m_Read = true;
        Show(std::move(next));
        if (!m_Waiting.empty() && m_Value && m_Value != stored && !m_Writer(*m_Value))
            return false;
        m_Waiting.clear();
        return true;
    }

    /// Listeners hear of it once the call that changed it is done, so that none of them runs inside its use of the
    /// file.
    void Show(Value value)
    {
        if (value != m_Value)
            m_Unseen = true;
        m_Value = std::move(value);
    }

    [[nodiscard]] bool Belongs() const
    {
        const std::shared_ptr<TqGame::AOT::ManagerBase> current = Database();
        return current && current == m_Database.lock();
    }

    /// Starts anew with another database manager.
    void Follow()
    {
        std::shared_ptr<TqGame::AOT::ManagerBase> current = Database();
        if (current == m_Database.lock() && (current || !m_Followed))
            return;
        m_Database = current;
        m_Followed = current != nullptr;
        m_Value.reset();
        m_Waiting.clear();
        m_Read = false;
    }

    Engine::Delegate<bool(Value&)> m_Reader;
    Engine::Delegate<bool(const T&)> m_Writer;
    std::weak_ptr<TqGame::AOT::ManagerBase> m_Database;
    bool m_Followed = false; ///< Whether there was a database manager to follow, which may since have gone.
    Value m_Value;
    bool m_Read = false;           ///< Whether the file has been read since that database manager began.
    std::vector<Change> m_Waiting; ///< This run's changes that the file does not hold yet, in the order made.
    bool m_Unseen = false;         ///< Whether the value has changed since the listeners last heard.
};

} // namespace Sample::LocalData
