#pragma once

#include "engine/scripts/ScriptModule.h"
#include "engine/tasks/Task.h"

namespace TqGame::AOT
{

class HotfixManager;

/// The load list: which script modules to load, in order, and which metadata supplements.
struct HotfixAssemblyList
{
    /// Text that is not JSON, or lacks one of the two arrays, is an InvalidDataException.
    [[nodiscard]] static HotfixAssemblyList FromJson(std::string_view text);
    [[nodiscard]] std::string ToJson() const;

    /// With ".dll", whether or not the list has it so.
    [[nodiscard]] static std::string FileNameOf(const std::string& name);

    [[nodiscard]] std::span<const std::string> HotUpdateAssemblyNamesExcludePreserved() const
    {
        return m_HotUpdateAssemblyNamesExcludePreserved;
    }

    [[nodiscard]] std::span<const std::string> PatchAOTAssemblies() const { return m_PatchAOTAssemblies; }

    std::vector<std::string> m_HotUpdateAssemblyNamesExcludePreserved;
    std::vector<std::string> m_PatchAOTAssemblies;
};

/// Base of the loaders, which differ in where the modules come from. Lookups ask the modules loaded so far, in order.
class CustomAssemblyBase : public Engine::TaskOwner
{
public:
    virtual ~CustomAssemblyBase() = default;

    /// The share of the load list that is done; 0 until the list is read.
    [[nodiscard]] virtual float Progress() const;
    virtual Engine::Task<> LoadAsync() = 0;
    [[nodiscard]] virtual const Engine::ScriptType* GetType(std::string_view typeName) const;

    /// As they were at the first call.
    [[nodiscard]] virtual std::vector<const Engine::ScriptType*> GetTypes();
    virtual std::any Invoke(std::string_view typeName, std::string_view method, const std::any& instance,
                            Engine::ScriptArgs p) const;
    virtual void Dispose() {}

protected:
    explicit CustomAssemblyBase(const HotfixManager& manager) : m_HotfixManager(manager) {}

    Engine::Task<> ReadLoadList();
    void AddModule(const Engine::ScriptModule& module, const std::string& name);

    const HotfixManager& m_HotfixManager;
    HotfixAssemblyList m_HotfixAssemblyList;
    std::int32_t m_CurrentCount = 0;

private:
    std::int32_t m_TotalCount = 0;
    std::vector<const Engine::ScriptModule*> m_Assemblies;
    std::optional<std::vector<const Engine::ScriptType*>> m_Types;
};

/// Loads the supplements, a few at a time, and then the modules one by one. A missing supplement is only logged; a
/// module that is missing or cannot be loaded fails the load.
class RuntimeHotfixAssembly final : public CustomAssemblyBase
{
public:
    explicit RuntimeHotfixAssembly(const HotfixManager& manager) : CustomAssemblyBase(manager) {}
    ~RuntimeHotfixAssembly() override { CancelTasks(); }

    Engine::Task<> LoadAsync() override;

private:
    static constexpr std::int32_t m_MaxParallelCount = 5;

    Engine::Task<> LoadAllMetadata();
    Engine::Task<> LoadSingleMetadata(std::string name);
    Engine::Task<> LoadAllHotfixDll();

    std::int32_t m_ParallelCount = 0;
};

/// Takes the listed modules from those that the application has already.
class SkipHotfixAssembly final : public CustomAssemblyBase
{
public:
    explicit SkipHotfixAssembly(const HotfixManager& manager) : CustomAssemblyBase(manager) {}

    Engine::Task<> LoadAsync() override;

private:
    void LoadAllHotfixDll();
};

} // namespace TqGame::AOT
