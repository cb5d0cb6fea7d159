#pragma once

#include <concepts>
#include <cstdint>
#include <string>

/// Typed access to the stored preferences. Public keys are the device's; private keys belong to the logged-in player,
/// and without one they log an error and do nothing.
namespace TqGame::AOT::Cookie
{

inline constexpr const char* CACHE_LAST_USER_GUID = "CACHE_LAST_PLAYER_GUID";

void SetUserGUID(const std::string& guid);

/// The player who logged in last, in this run or an earlier one.
[[nodiscard]] std::string GetCacheUserGuid();

void SetPrivate(const std::string& key, const std::string& value);
void SetPrivate(const std::string& key, std::int32_t value);
void SetPrivate(const std::string& key, float value);
[[nodiscard]] std::string GetPrivate(const std::string& key, const std::string& defaultValue);
[[nodiscard]] std::int32_t GetPrivate(const std::string& key, std::int32_t defaultValue);
[[nodiscard]] float GetPrivate(const std::string& key, float defaultValue);
void DeletePrivateKey(const std::string& key);
[[nodiscard]] bool ContainsPrivateKey(const std::string& key);

void SetPublic(const std::string& key, const std::string& value);
void SetPublic(const std::string& key, std::int32_t value);
void SetPublic(const std::string& key, float value);
[[nodiscard]] std::string GetPublic(const std::string& key, const std::string& defaultValue);
[[nodiscard]] std::int32_t GetPublic(const std::string& key, std::int32_t defaultValue);
[[nodiscard]] float GetPublic(const std::string& key, float defaultValue);
void DeletePublicKey(const std::string& key);
[[nodiscard]] bool ContainsPublicKey(const std::string& key);

/// Truth values are stored as 1 and 0. These are templates so that a text literal never converts to one.
void SetPublic(const std::string& key, std::same_as<bool> auto value)
{
    SetPublic(key, value ? 1 : 0);
}

[[nodiscard]] bool GetPublic(const std::string& key, std::same_as<bool> auto defaultValue)
{
    return GetPublic(key, defaultValue ? 1 : 0) == 1;
}

void DeleteAll();
void Save();

} // namespace TqGame::AOT::Cookie
