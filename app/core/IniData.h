#pragma once

#include "engine/core/Text.h"

namespace TqGame::AOT
{

/// A parsed INI file. Section names and keys are case-sensitive, and of a repeated key the last counts.
struct IniData
{
    using Section = Engine::StringMap<std::string>;

    /// A line that is no section, key or comment is a FormatException.
    [[nodiscard]] static IniData Parse(std::string_view text);

    /// Null when the section or the key is missing.
    [[nodiscard]] const std::string* Find(std::string_view section, std::string_view key) const;

    Engine::StringMap<Section> Sections;
};

/// Typed values of the [Base] section. A missing key, or a number that does not parse, gives the default.
namespace IniExtensions
{

inline constexpr const char* k_BaseSectionName = "Base";

[[nodiscard]] std::string GetBaseValue(const IniData& data, std::string_view key, const std::string& defaultValue);
[[nodiscard]] std::int32_t GetBaseValue(const IniData& data, std::string_view key, std::int32_t defaultValue);
void SetBaseValue(IniData& data, const std::string& key, const std::string& value);
void SetBaseValue(IniData& data, const std::string& key, std::int32_t value);

/// Only the lower-case "true" is true.
[[nodiscard]] bool GetBaseValue(const IniData& data, std::string_view key, std::same_as<bool> auto defaultValue)
{
    const std::string* text = data.Find(k_BaseSectionName, key);
    return text ? *text == "true" : defaultValue;
}

void SetBaseValue(IniData& data, const std::string& key, std::same_as<bool> auto value)
{
    SetBaseValue(data, key, value ? "true" : "false");
}

} // namespace IniExtensions
} // namespace TqGame::AOT
