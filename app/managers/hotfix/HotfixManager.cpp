#include "app/managers/hotfix/HotfixManager.h"

#include "engine/core/Log.h"
#include "engine/packages/Package.h"

namespace TqGame::AOT
{
namespace
{

using namespace Engine;

std::optional<Bytes> DataOf(const AssetHandle& handle)
{
    const std::shared_ptr<RawFile> file = handle.As<RawFile>();
    return file ? std::optional(file->Data) : std::nullopt;
}

std::optional<std::string> TextOf(const std::optional<Bytes>& data)
{
    return data ? std::optional(std::string(AsText(*data))) : std::nullopt;
}

} // namespace

Task<> HotfixManager::InitializeAsync()
{
    const std::shared_ptr<CustomAssemblyBase> loader = m_Assembly = LoadAssembly();
    co_await loader->LoadAsync();
}

std::shared_ptr<CustomAssemblyBase> HotfixManager::LoadAssembly()
{
    return std::make_shared<RuntimeHotfixAssembly>(*this);
}

const ScriptType* HotfixManager::GetType(std::string_view typeName) const
{
    return m_Assembly ? m_Assembly->GetType(typeName) : nullptr;
}

std::vector<const ScriptType*> HotfixManager::GetTypes() const
{
    return m_Assembly ? m_Assembly->GetTypes() : std::vector<const ScriptType*>();
}

std::any HotfixManager::Invoke(const std::string& typeName, const std::string& method, const std::any& instance,
                               ScriptArgs p) const
{
    Log::Info("反射调用" + typeName + "." + method + "()");
    std::any result;
    if (const std::shared_ptr<CustomAssemblyBase> loader = m_Assembly)
        Log::Guard([&] { result = loader->Invoke(typeName, method, instance, p); });
    return result;
}

Task<std::optional<Bytes>> HotfixManager::LoadRawFileDataAsync(std::string name) const
{
    const AssetHandle handle = Deref(m_Package, "hot-update package").LoadAssetAsync<RawFile>(name);
    co_await handle.Done();
    co_return DataOf(handle);
}

Task<std::optional<std::string>> HotfixManager::LoadRawFileTextAsync(std::string name) const
{
    const Task<std::optional<Bytes>> load = LoadRawFileDataAsync(std::move(name));
    const std::optional<Bytes> data = co_await load;
    co_return TextOf(data);
}

std::optional<Bytes> HotfixManager::LoadRawFileData(const std::string& name) const
{
    return DataOf(Deref(m_Package, "hot-update package").LoadAssetSync<RawFile>(name));
}

std::optional<std::string> HotfixManager::LoadRawFileText(const std::string& name) const
{
    return TextOf(LoadRawFileData(name));
}

void HotfixManager::OnEnter()
{
    m_Package = Packages::Find(PackageName());
}

} // namespace TqGame::AOT
