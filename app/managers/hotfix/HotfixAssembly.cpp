#include "app/managers/hotfix/HotfixAssembly.h"

#include "app/managers/hotfix/HotfixManager.h"
#include "engine/assets/Field.h"
#include "engine/core/Log.h"
#include "engine/core/ScopeExit.h"
#include "engine/tasks/Wait.h"

#include <nlohmann/json.hpp>

namespace TqGame::AOT
{
namespace
{

using namespace Engine;

constexpr std::string_view k_Extension = ".dll";
constexpr const char* k_ModulesKey = "m_HotUpdateAssemblyNamesExcludePreserved";
constexpr const char* k_SupplementsKey = "m_PatchAOTAssemblies";

std::string SimpleName(const std::string& name)
{
    return name.ends_with(k_Extension) ? name.substr(0, name.size() - k_Extension.size()) : name;
}

const ScriptModule& LoadModule(const std::string& name, const std::optional<Bytes>& image)
{
    try
    {
        if (!image)
            throw FileNotFoundException(Format("The script module {0} is missing.", name));
        Log::Info("成功加载热更文件：" + name);
        const ScriptModule* module = ScriptModule::Load(SimpleName(name), *image);
        if (module == nullptr)
            throw InvalidDataException(Format("{0} is no script module.", name));
        return *module;
    }
    catch (...)
    {
        Log::Error("加载热更文件：" + name + " 出错！");
        throw;
    }
}

} // namespace

HotfixAssemblyList HotfixAssemblyList::FromJson(std::string_view text)
{
    FieldContext context(std::make_shared<Document>(HotfixManager::HotfixAssemblyListFileName(), text));
    const Field root(context);
    HotfixAssemblyList list;
    ReadValue(root[k_ModulesKey], list.m_HotUpdateAssemblyNamesExcludePreserved);
    ReadValue(root[k_SupplementsKey], list.m_PatchAOTAssemblies);
    return list;
}

std::string HotfixAssemblyList::ToJson() const
{
    return Json{{k_ModulesKey, m_HotUpdateAssemblyNamesExcludePreserved}, {k_SupplementsKey, m_PatchAOTAssemblies}}
        .dump();
}

std::string HotfixAssemblyList::FileNameOf(const std::string& name)
{
    return SimpleName(name).append(k_Extension);
}

float CustomAssemblyBase::Progress() const
{
    return m_TotalCount > 0 ? static_cast<float>(m_CurrentCount) / static_cast<float>(m_TotalCount) : 0;
}

const ScriptType* CustomAssemblyBase::GetType(std::string_view typeName) const
{
    for (const ScriptModule* module : m_Assemblies)
    {
        if (const ScriptType* type = module->FindType(typeName))
            return type;
    }
    return nullptr;
}

std::vector<const ScriptType*> CustomAssemblyBase::GetTypes()
{
    if (m_Types)
        return *m_Types;
    m_Types.emplace();
    for (const ScriptModule* module : m_Assemblies)
    {
        for (const ScriptType& type : module->Types())
            m_Types->push_back(&type);
    }
    return *m_Types;
}

std::any CustomAssemblyBase::Invoke(std::string_view typeName, std::string_view method, const std::any& instance,
                                    ScriptArgs p) const
{
    for (const ScriptModule* module : m_Assemblies)
    {
        const ScriptType* type = module->FindType(typeName);
        if (const ScriptMethod* found = type ? type->FindMethod(method) : nullptr)
            return (*found)(instance, p);
    }
    return {};
}

Task<> CustomAssemblyBase::ReadLoadList()
{
    const auto load = m_HotfixManager.LoadRawFileTextAsync(HotfixManager::HotfixAssemblyListFileName());
    const std::optional<std::string> text = co_await load;
    Log::Info("补元数据记录表：" + text.value_or(""));
    if (!text)
        throw FileNotFoundException("The hot-update package has no load list.");

    m_HotfixAssemblyList = HotfixAssemblyList::FromJson(*text);
    m_TotalCount = static_cast<std::int32_t>(m_HotfixAssemblyList.HotUpdateAssemblyNamesExcludePreserved().size() +
                                             m_HotfixAssemblyList.PatchAOTAssemblies().size());
}

void CustomAssemblyBase::AddModule(const ScriptModule& module, const std::string& name)
{
    m_Assemblies.push_back(&module);
    Log::Info("加载热更文件：{0} 完成： {1}/{2}", name, m_Assemblies.size(),
              m_HotfixAssemblyList.HotUpdateAssemblyNamesExcludePreserved().size());
    ++m_CurrentCount;
}

Task<> RuntimeHotfixAssembly::LoadAsync()
{
    co_await ReadLoadList();
    co_await LoadAllMetadata();
    co_await LoadAllHotfixDll();
    Log::Info("热更代码加载完成");
}

Task<> RuntimeHotfixAssembly::LoadAllMetadata()
{
    const std::vector<std::string> names = m_HotfixAssemblyList.m_PatchAOTAssemblies;
    Log::Info("开始加载补充元数据, 数量：{0}", names.size());
    for (const std::string& name : names)
    {
        while (m_ParallelCount >= m_MaxParallelCount)
            co_await NextFrame();
        LoadSingleMetadata(HotfixAssemblyList::FileNameOf(name)).Forget();
    }
    while (m_ParallelCount > 0)
        co_await NextFrame();
    Log::Info("加载补充元数据完成！");
}

Task<> RuntimeHotfixAssembly::LoadSingleMetadata(std::string name)
{
    ++m_ParallelCount;
    const ScopeExit settled([this] { --m_ParallelCount; });
    const auto load = m_HotfixManager.LoadRawFileDataAsync(name);
    const std::optional<Bytes> image = co_await load;
    if (!image)
    {
        Log::Error("加载补充元数据文件：" + name + " 出错！");
        co_return;
    }
    ScriptModule::LoadSupplement(*image);
    Log::Info("加载补充元数据：" + name);
    ++m_CurrentCount;
}

Task<> RuntimeHotfixAssembly::LoadAllHotfixDll()
{
    const std::vector<std::string> names = m_HotfixAssemblyList.m_HotUpdateAssemblyNamesExcludePreserved;
    for (std::size_t index = 0; index < names.size(); ++index)
    {
        const std::string name = HotfixAssemblyList::FileNameOf(names[index]);
        Log::Info("开始加载热更文件[{0}]：{1}", index, name);
        const auto load = m_HotfixManager.LoadRawFileDataAsync(name);
        const std::optional<Bytes> image = co_await load;
        AddModule(LoadModule(name, image), name);
    }
}

Task<> SkipHotfixAssembly::LoadAsync()
{
    co_await ReadLoadList();
    LoadAllHotfixDll();
    Log::Info("跳过热更代码加载完成");
}

void SkipHotfixAssembly::LoadAllHotfixDll()
{
    const std::vector<const ScriptModule*> loaded = ScriptModule::Loaded();
    for (const std::string& listed : m_HotfixAssemblyList.HotUpdateAssemblyNamesExcludePreserved())
    {
        const std::string name = SimpleName(listed);
        const auto found = std::ranges::find(loaded, name, &ScriptModule::Name);
        if (found == loaded.end())
            throw InvalidOperationException(Format("The application has no module {0}.", name));
        AddModule(**found, name);
    }
}

} // namespace TqGame::AOT
