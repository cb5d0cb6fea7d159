/*
 * Divides one preference store into device-wide keys and keys of the logged-in player. A private
 * call has PrivateKey put the player's GUID before the key and then goes through the matching
 * public call, which passes it to Preferences. SetUserGUID has to come first: until then private
 * writes and deletions are dropped, and reads give the caller's default. Writing to disk is
 * requested separately, through Save.
 */
#include "app/core/Cookie.h"

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/preferences/Preferences.h"

namespace TqGame::AOT::Cookie
{
namespace
{

using namespace Engine;

// Empty while nobody is logged in. The GUID stored by an earlier run does not fill it.
std::string s_GUID;

// For the GUID "42" the key "volume" becomes "42_volume", which keeps players on one device apart.
std::optional<std::string> PrivateKey(const std::string& key)
{
    if (!s_GUID.empty())
        return s_GUID + "_" + key;
    Log::Error("Player should be logged in!");
    return std::nullopt;
}

// T selects the SetPublic overload, so a number is stored as a number and not as text.
template <typename T>
void SetForPlayer(const std::string& key, const T& value)
{
    if (const std::optional<std::string> own = PrivateKey(key))
        SetPublic(*own, value);
}

template <typename T>
T GetForPlayer(const std::string& key, const T& defaultValue)
{
    const std::optional<std::string> own = PrivateKey(key);
    return own ? GetPublic(*own, defaultValue) : defaultValue;
}

} // namespace

void SetUserGUID(const std::string& guid)
{
    // Only a login that finds no player adds the handler, so a change of player does not add a
    // second one. The GUID is cleared at shutdown, and the next login adds it again.
    if (s_GUID.empty())
        FrameLoop::OnShutdown().Add([] { s_GUID.clear(); });
    s_GUID = guid;
    // This copy is not cleared by the shutdown handler, so GetCacheUserGuid can answer before
    // anyone has logged in.
    Preferences::SetString(CACHE_LAST_USER_GUID, guid);
}

std::string GetCacheUserGuid()
{
    return Preferences::GetString(CACHE_LAST_USER_GUID);
}

void SetPrivate(const std::string& key, const std::string& value)
{
    SetForPlayer(key, value);
}

void SetPrivate(const std::string& key, std::int32_t value)
{
    SetForPlayer(key, value);
}

void SetPrivate(const std::string& key, float value)
{
    SetForPlayer(key, value);
}

std::string GetPrivate(const std::string& key, const std::string& defaultValue)
{
    return GetForPlayer(key, defaultValue);
}

std::int32_t GetPrivate(const std::string& key, std::int32_t defaultValue)
{
    return GetForPlayer(key, defaultValue);
}

float GetPrivate(const std::string& key, float defaultValue)
{
    return GetForPlayer(key, defaultValue);
}

void DeletePrivateKey(const std::string& key)
{
    if (const std::optional<std::string> own = PrivateKey(key))
        DeletePublicKey(*own);
}

bool ContainsPrivateKey(const std::string& key)
{
    const std::optional<std::string> own = PrivateKey(key);
    // Without a player the answer is false, after the error that PrivateKey logs.
    return own && ContainsPublicKey(*own);
}

void SetPublic(const std::string& key, const std::string& value)
{
    Preferences::SetString(key, value);
}

void SetPublic(const std::string& key, std::int32_t value)
{
    Preferences::SetInt(key, value);
}

void SetPublic(const std::string& key, float value)
{
    Preferences::SetFloat(key, value);
}

std::string GetPublic(const std::string& key, const std::string& defaultValue)
{
    return Preferences::GetString(key, defaultValue);
}

std::int32_t GetPublic(const std::string& key, std::int32_t defaultValue)
{
    return Preferences::GetInt(key, defaultValue);
}

float GetPublic(const std::string& key, float defaultValue)
{
    return Preferences::GetFloat(key, defaultValue);
}

void DeletePublicKey(const std::string& key)
{
    Preferences::DeleteKey(key);
}

bool ContainsPublicKey(const std::string& key)
{
    return Preferences::HasKey(key);
}

void DeleteAll()
{
    // Private keys and the last player's GUID lie in this same store. The GUID in memory stays, so
    // private calls go on working.
    Preferences::DeleteAll();
}

void Save()
{
    Preferences::Save();
}

} // namespace TqGame::AOT::Cookie
