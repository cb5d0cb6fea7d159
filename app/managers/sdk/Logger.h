#pragma once

#include "app/managers/sdk/PlatformBase.h"

#include <deque>

namespace TqGame::AOT::SDK
{

/// Uploads signed records to the event log, one at a time and again until each is taken. A full queue is moved to a
/// page in the stored preferences, which survives a restart and is read back when the queue has run empty. It also
/// knows the device's id and where the device is.
class Logger : public Engine::TaskOwner
{
public:
    static constexpr std::size_t s_MaxCount = 128;
    static constexpr std::int32_t s_MaxIndex = 10;
    static constexpr std::int32_t GameID = 40480224;

    /// Starts the geolocation lookup.
    Logger();

    /// Until both are set, records are dropped.
    void SetUrl(std::string url, std::string signKey);

    [[nodiscard]] const std::string& Url() const { return m_Url; }
    [[nodiscard]] const std::string& DeviceUniqueIdentifier() const { return m_Guid; }
    [[nodiscard]] const std::string& Country() const { return m_Country; }
    [[nodiscard]] const std::string& City() const { return m_City; }

    /// The country as the services want it, which is never empty.
    [[nodiscard]] std::string Region() const { return m_Country.empty() ? "Unknownk" : m_Country; }

    /// Adds the device's fields to `record`, which may be null, and queues it. False when it was dropped instead.
    bool Log(const std::string& eventName, Record* record, std::int32_t type);

    /// Queues a record as it is, also before there is a URL.
    bool Log(const Record& record, std::int32_t type);

    void OnLoading(const std::string& stepId);

    /// Queues the activation record, once for each device.
    void OnActive(const std::string& platform, const std::string& channel);

    /// Once a frame.
    void Update();

    /// At the end of a run: stores what is left of a page that was read back, so that it is not lost.
    void Dispose();

private:
    Engine::Task<> LookUpLocation(std::string host);
    Engine::Task<> Upload();
    bool MakeRoom();
    void Spill();
    void ReadPageBack();

    std::string m_Url;
    std::string m_Token; ///< The sign key.
    std::string m_Guid;
    std::string m_IP;
    std::string m_Country;
    std::string m_City;
    std::deque<std::string> m_Queue;
    std::optional<std::string> m_InFlight;
    std::int32_t m_Index = 0; ///< Stored pages.
    bool m_HoldsPage = false; ///< The queue has records that were on a page.
};

} // namespace TqGame::AOT::SDK
