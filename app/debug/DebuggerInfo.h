#pragma once

#include "app/debug/DebuggerDrawItem.h"
#include "engine/input/Input.h"
#include "engine/platform/SystemInfo.h"

#include <optional>
#include <span>
#include <vector>

namespace TqGame::AOT::Debugger
{

/// The console's read-only pages about the device, the application, the screen, the graphics device, the input
/// devices and the engine's settings. Every value is read anew at every draw. A page is a list of sections, each a
/// table of rows: a label and the function that reads its value.
class DebuggerInfo
{
public:
    struct Row
    {
        std::string_view Label;
        std::string (*Value)();
    };

    struct Section
    {
        std::string_view Heading;
        std::span<const Row> Rows;
    };

    /// What the row `label` of the section `heading` shows now, as any page that holds it would draw it; nothing
    /// when no section has such a row.
    [[nodiscard]] static std::optional<std::string> RowValue(std::string_view heading, std::string_view label);

    /// Pages that are tables and nothing else.
    class TableItem : public ScrollableDebuggerDrawItem
    {
    protected:
        static void DrawSection(const Section& section);
    };

    class SystemItem final : public TableItem
    {
    protected:
        void OnDrawScrollable() override;
    };

    class EnvironmentItem final : public TableItem
    {
    protected:
        void OnDrawScrollable() override;
    };

    class ScreenItem final : public TableItem
    {
    public:
        [[nodiscard]] static std::string GetResolutionString(const Engine::Platform::Resolution& resolution);
        [[nodiscard]] static std::string GetSleepTimeoutDescription(int timeout);
        [[nodiscard]] static std::string GetResolutionsString(std::span<const Engine::Platform::Resolution> list);

    protected:
        void OnDrawScrollable() override;
    };

    class GraphicsItem final : public TableItem
    {
    public:
        [[nodiscard]] static std::string GetShaderLevelString(int level);

    protected:
        void OnDrawScrollable() override;
    };

    /// The compass, the gyroscope and the location service are switched here where the device has them.
    class InputItem final : public TableItem
    {
    public:
        struct AccelerationEvent
        {
            Engine::Vector3 Acceleration{};
            float DeltaTime = 0;
        };

        [[nodiscard]] static std::string GetAccelerationEventString(const AccelerationEvent& event);
        [[nodiscard]] static std::string GetAccelerationEventsString(std::span<const AccelerationEvent> events);
        [[nodiscard]] static std::string GetTouchString(const Engine::Touch& touch);
        [[nodiscard]] static std::string GetTouchesString(std::span<const Engine::Touch> touches);

    protected:
        void OnDrawScrollable() override;

    private:
        static void DrawSwitches();
    };

    /// Also switches the quality level.
    class OtherItem final : public TableItem
    {
    public:
        static bool ApplyExpensiveChanges_;

        [[nodiscard]] static std::string GetTimeScaleDescription(float scale);

    protected:
        void OnDrawScrollable() override;

    private:
        static void DrawQuality();
    };
};

/// The texts of values as the pages show them.
namespace InfoText
{

[[nodiscard]] std::string Of(bool value);
[[nodiscard]] std::string Of(Engine::Vector2 value);
[[nodiscard]] std::string Of(Engine::Vector3 value);
[[nodiscard]] std::string Of(Engine::Rect value);

/// What a machine without the value shows.
[[nodiscard]] std::string Unavailable();

} // namespace InfoText

} // namespace TqGame::AOT::Debugger
