#pragma once

#include "engine/core/ConcurrentQueue.h"
#include "net/protocol/Messages.h"
#include "net/protocol/Packets.h"

#include <atomic>
#include <deque>
#include <typeindex>
#include <unordered_map>

namespace TqGame::Net
{

/// A map that any thread may read and add to. The first value of a key stays.
template <typename Key, typename Value>
class GrowingMap
{
public:
    void TryAdd(const Key& key, Value value)
    {
        const std::scoped_lock lock(m_Mutex);
        m_Entries.try_emplace(key, std::move(value));
    }

    [[nodiscard]] std::optional<Value> Find(const Key& key) const
    {
        const std::scoped_lock lock(m_Mutex);
        const auto found = m_Entries.find(key);
        return found == m_Entries.end() ? std::nullopt : std::optional(found->second);
    }

private:
    mutable std::mutex m_Mutex;
    std::unordered_map<Key, Value> m_Entries;
};

/// Message ids by message class.
using AgreementCache = GrowingMap<std::type_index, std::int32_t>;

/// The requests that were sent and not yet acknowledged, oldest first.
class RequestRecords
{
public:
    using List = std::deque<std::shared_ptr<RequestPacket>>;

    void Add(std::shared_ptr<RequestPacket> packet)
    {
        const std::scoped_lock lock(m_Mutex);
        m_Packets.push_back(std::move(packet));
    }

    /// Drops records from the front up to the first whose number is above `requestAck`.
    void Acknowledge(std::int64_t requestAck)
    {
        const std::scoped_lock lock(m_Mutex);
        while (!m_Packets.empty() && m_Packets.front()->RequestAck <= requestAck)
            m_Packets.pop_front();
    }

    [[nodiscard]] List Copy() const
    {
        const std::scoped_lock lock(m_Mutex);
        return m_Packets;
    }

private:
    mutable std::mutex m_Mutex;
    List m_Packets;
};

/// What a client shares with its workers. It outlives every connection, which is how requests survive a reconnect.
struct Cache
{
    void Record(std::string host, std::int32_t port, Engine::Bytes token)
    {
        Host = std::move(host);
        Port = port;
        Token = std::move(token);
    }

    // Shared with the workers.
    GrowingMap<std::int32_t, const Message*> ResponseTypes;
    AgreementCache Agreement;
    Engine::ConcurrentQueue<std::shared_ptr<const Message>> Requests;
    Engine::ConcurrentQueue<std::shared_ptr<Message>> Responses;
    RequestRecords Records;
    std::atomic<std::int64_t> TimeStamp = 0;   ///< The estimate of server time, in milliseconds.
    std::atomic<std::int64_t> RequestAck = 0;  ///< The next request's number. Each verification replaces it.
    std::atomic<std::int64_t> ResponseAck = 0; ///< Game messages received, ever.
    std::atomic<bool> Verified = false;

    // Set before the first worker starts.
    std::string Host;
    std::int32_t Port = 0;
    Engine::Bytes Token;
    std::int64_t Pid = 0;

    // Main thread only.
    std::int32_t VerifyTimes = 0;  ///< Since the last reconnect.
    std::int32_t ConnectTimes = 0; ///< Reconnects since the last successful connect.
    bool ReconnectConfirm = false;
};

} // namespace TqGame::Net
