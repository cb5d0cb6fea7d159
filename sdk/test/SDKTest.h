#pragma once

#include "engine/gui/GuiComponent.h"
#include "engine/http/Http.h"
#include "engine/math/Math.h"
#include "engine/tasks/Task.h"

#include <span>

/// A panel of buttons that try each call of the second SDK layer on a device: sign-in, purchases, attribution, the
/// social network's events, ads, analytics and the install referrer. A scene may hold it; nothing else makes it.
class SDKTest final : public Engine::GuiComponent
{
public:
    static constexpr float k_TitleFontSize = 45;
    static constexpr Engine::Color k_TitleColor{1, 0, 0, 1};
    static constexpr float k_ButtonFontSize = 30;
    static constexpr Engine::Vector2 k_ButtonSize{300, 120};

    struct Entry
    {
        Engine::Vector2 Position; ///< GUI points, from the top left.
        const char* Label;
        void (*Action)();
    };

    /// The buttons, in the order they are drawn.
    [[nodiscard]] static std::span<const Entry> Buttons();

    /// The host of the maker's advertising endpoint, a setting of the scene.
    std::string AdvertisingHost;

    /// Posts the install referrer's details to the advertising endpoint, without reading the answer. Nothing starts
    /// it.
    [[nodiscard]] Engine::Task<> PostReferrer();

    /// What PostReferrer sends: the referrer's details as a form in UTF-8.
    [[nodiscard]] Engine::Http::Request ReferrerRequest() const;

    void Read(const Engine::Field& field) override;

protected:
    void OnGui() override;
};
