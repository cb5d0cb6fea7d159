#pragma once

#include "engine/scene/Component.h"

namespace TqGame::AOT::SDK
{

/// A game's own keys and hosts for the outside services. It sits in the boot scene; without one, all are empty.
class SDKSettings final : public Engine::Component
{
public:
    struct Values
    {
        std::string AF_DEV_KEY;
        std::string SERVER_CLIENT_ID;
        std::string CrashReportId;
        std::string CrashReportKey;
        std::string GeolocationHost; ///< Such as "http://host". Without one, the country stays unknown.
    };

    [[nodiscard]] static Values Current();

    void Read(const Engine::Field& field) override;

    Values Settings;
};

} // namespace TqGame::AOT::SDK
