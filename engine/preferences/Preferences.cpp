/*
 * Keeps the preferences as one JSON object in memory and stores it as CBOR. The first getter,
 * setter or HasKey call goes through Open, which reads the file and hooks Save to pausing and
 * shutdown. Setters and deletions go through Edit, which marks the store as changed, and Save
 * writes only a changed store. Shutdown empties s_Store, so a later access would open the file
 * anew.
 */
#include "engine/preferences/Preferences.h"

#include "engine/core/Application.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/ScopeExit.h"
#include "engine/io/File.h"

#include <nlohmann/json.hpp>

namespace Engine::Preferences
{
namespace
{

using Json = nlohmann::json;

/// CBOR, since unlike JSON text it keeps any bytes and any float as they are.
constexpr std::string_view k_FileName = "preferences.cbor";
constexpr std::string_view k_DamagedSuffix = ".damaged";

struct Store
{
    std::filesystem::path Path;
    Json Values = Json::object();
    bool Changed = false;
};

std::optional<Store> s_Store;

void Read(Store& store)
{
    if (store.Path.empty() || !std::filesystem::exists(store.Path))
        return;
    // With exceptions switched off, bytes that cannot be parsed give a discarded value, which is
    // no object and so counts as damaged, as does a well-formed file that holds, say, an array.
    Json values = Json::from_cbor(File::ReadText(store.Path), true, false);
    if (values.is_object())
    {
        store.Values = std::move(values);
        return;
    }
    Log::Error("The stored preferences are damaged, and have been set aside: {0}",
               File::SetAside(store.Path, k_DamagedSuffix).string());
}

Store& Open()
{
    if (s_Store)
        return *s_Store;

    // Filled before it goes into s_Store: if reading throws, the store stays closed, no callbacks
    // are added, and the next access tries again.
    Store store;
    if (const std::filesystem::path& folder = Application::Settings().DataFolder; !folder.empty())
        store.Path = folder / k_FileName;
    Read(store);

    Application::PauseChanged().Add([](bool paused) { paused ? Save() : void(); });
    FrameLoop::OnShutdown().Add([] {
        // Declared before Save runs, so the store is closed after it even when the write throws.
        const ScopeExit close([] { s_Store.reset(); });
        Save();
    });
    return s_Store.emplace(std::move(store));
}

Json& Edit()
{
    // Open must come first, since the next line dereferences s_Store. The mark is set even if the
    // value turns out the same or the key is absent.
    Open().Changed = true;
    return s_Store->Values;
}

// The kind is checked before the conversion, so a 3 stored by SetInt is no float and GetFloat
// gives its default for it.
template <typename T>
T Get(const std::string& key, const T& defaultValue, bool (Json::*isOfKind)() const noexcept)
{
    const Json& values = Open().Values;
    const auto found = values.find(key);
    return found != values.end() && (*found.*isOfKind)() ? found->get<T>() : defaultValue;
}

} // namespace

std::string GetString(const std::string& key, const std::string& defaultValue)
{
    return Get(key, defaultValue, &Json::is_string);
}

std::int32_t GetInt(const std::string& key, std::int32_t defaultValue)
{
    // Accepts signed and unsigned alike, which matters because a positive number comes back from
    // CBOR as unsigned.
    return Get(key, defaultValue, &Json::is_number_integer);
}

float GetFloat(const std::string& key, float defaultValue)
{
    return Get(key, defaultValue, &Json::is_number_float);
}

void SetString(const std::string& key, const std::string& value)
{
    Edit()[key] = value;
}

void SetInt(const std::string& key, std::int32_t value)
{
    Edit()[key] = value;
}

void SetFloat(const std::string& key, float value)
{
    Edit()[key] = value;
}

bool HasKey(const std::string& key)
{
    return Open().Values.contains(key);
}

void DeleteKey(const std::string& key)
{
    Edit().erase(key);
}

void DeleteAll()
{
    Edit().clear();
}

void Save()
{
    if (!s_Store || !s_Store->Changed || s_Store->Path.empty())
        return;
    const std::vector<std::uint8_t> bytes = Json::to_cbor(s_Store->Values);
    File::WriteAtomically(s_Store->Path, std::as_bytes(std::span(bytes)));
    // Reached only when the write did not throw; otherwise the changes stay marked for the next
    // Save.
    s_Store->Changed = false;
}

} // namespace Engine::Preferences
