#pragma once

#include "engine/services/Advertising.h"
#include "engine/services/Cloud.h"

namespace Engine
{

/// A crash-report service apart from the cloud's.
class ICrashReporter
{
public:
    virtual ~ICrashReporter() = default;

    virtual void Start(const std::string& applicationId, const std::string& key) = 0;
};

/// The outside services that a game has plugged in, before its first scene is loaded. Each is null by default.
struct Services
{
    [[nodiscard]] static Services& Current()
    {
        static Services s_Current;
        return s_Current;
    }

    std::shared_ptr<Advertising::IBackend> Ads;
    std::shared_ptr<Cloud::IBackend> Cloud;
    std::shared_ptr<ICrashReporter> Crashes;
};

} // namespace Engine
