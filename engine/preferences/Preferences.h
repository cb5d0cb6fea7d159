#pragma once

#include <cstdint>
#include <string>

/// Small values that are kept between runs, in one file of the data folder. It is written by Save, when the
/// application is paused and when it ends. A key holds one kind of value; asked for another, it gives the default.
namespace Engine::Preferences
{

[[nodiscard]] std::string GetString(const std::string& key, const std::string& defaultValue = {});
[[nodiscard]] std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0);
[[nodiscard]] float GetFloat(const std::string& key, float defaultValue = 0);

void SetString(const std::string& key, const std::string& value);
void SetInt(const std::string& key, std::int32_t value);
void SetFloat(const std::string& key, float value);

[[nodiscard]] bool HasKey(const std::string& key);
void DeleteKey(const std::string& key);
void DeleteAll();

/// A crash leaves the old file or the new one. Without a data folder nothing is kept.
void Save();

} // namespace Engine::Preferences
