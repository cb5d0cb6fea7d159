#pragma once

#include "app/core/ManagerBase.h"
#include "app/managers/hotfix/HotfixAssembly.h"
#include "engine/io/File.h"

namespace Engine
{
class Package;
}

namespace TqGame::AOT
{

/// Loads the game's script modules from the hot-update package, and calls into them by name. The package hands out a
/// file only when its SHA-256 is that of a manifest which is packaged, or signed with the application's key.
class HotfixManager final : public ManagerBase
{
public:
    /// The packaged file with that key. No setting can name another.
    static constexpr const char* k_PublicKeyFileName = "HotfixPackage.pub";

    [[nodiscard]] static std::string PackageName() { return "HotfixPackage"; }
    [[nodiscard]] static std::string HotfixAssemblyListFileName() { return "Modules.json"; }

    /// Makes a fresh loader and runs it.
    Engine::Task<> InitializeAsync();
    [[nodiscard]] std::shared_ptr<CustomAssemblyBase> LoadAssembly();

    /// Before the first load these four find nothing.
    [[nodiscard]] float Progress() const { return m_Assembly ? m_Assembly->Progress() : 0; }
    [[nodiscard]] const Engine::ScriptType* GetType(std::string_view typeName) const;
    [[nodiscard]] std::vector<const Engine::ScriptType*> GetTypes() const;

    /// Empty when there is no such method, and when it throws, which is logged.
    std::any Invoke(const std::string& typeName, const std::string& method, const std::any& instance = {},
                    Engine::ScriptArgs p = {}) const;

    /// Nothing when the package cannot provide the file.
    Engine::Task<std::optional<Engine::Bytes>> LoadRawFileDataAsync(std::string name) const;
    Engine::Task<std::optional<std::string>> LoadRawFileTextAsync(std::string name) const;
    [[nodiscard]] std::optional<Engine::Bytes> LoadRawFileData(const std::string& name) const;
    [[nodiscard]] std::optional<std::string> LoadRawFileText(const std::string& name) const;

private:
    void OnEnter() override;

    std::shared_ptr<CustomAssemblyBase> m_Assembly;
    std::shared_ptr<Engine::Package> m_Package;
};

} // namespace TqGame::AOT
