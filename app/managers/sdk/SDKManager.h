#pragma once

#include "app/core/AppConfig.h"
#include "app/core/ManagerBase.h"

namespace TqGame::AOT::SDK
{

/// The bridge to the platform's SDK and to the event log.
class SDKManager final : public ManagerBase, public IUpdatableManager
{
public:
    /// Reports a named event to the platform's SDK.
    void AFReport(const std::string& /*eventName*/) {}

    /// The device id, and the country that geolocation found.
    [[nodiscard]] std::string Guid() const { return {}; }
    [[nodiscard]] std::string Country() const { return {}; }

    /// Records a boot step in the event log.
    void Step(AppStep /*step*/) {}

    /// Takes the event log's URL from the configuration.
    void UpdateLogUrl() { m_Url = AppConfig::LogUrl(); }
    [[nodiscard]] std::string Url() const { return m_Url; }

private:
    void Update() override {}
    void OnCreate() override { UpdateLogUrl(); }

    std::string m_Url;
};

} // namespace TqGame::AOT::SDK
