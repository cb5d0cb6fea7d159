#include "engine/scripts/ScriptModule.h"

#include "engine/core/Format.h"
#include "engine/core/ScopeExit.h"
#include "engine/io/Digest.h"
#include "engine/io/File.h"

#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>

namespace Engine
{
namespace
{

struct LoadedModule
{
    std::unique_ptr<ScriptModule> Module;
    Digest Image;
};

std::vector<LoadedModule>& Modules()
{
    static auto* const s_Modules = new std::vector<LoadedModule>; // their callbacks may run while statics end
    return *s_Modules;
}

/// Through a file in memory, so that nobody can swap the bytes between their check and their load.
void* OpenImage(const std::string& name, std::span<const std::byte> image)
{
    const int descriptor = memfd_create("script-module", MFD_CLOEXEC);
    if (descriptor < 0)
        throw IOException(Format("There is no memory file for the module {0}.", name));

    // The loader knows a library by its path, so the descriptor of one that it took must never be used again.
    void* library = nullptr;
    const ScopeExit refused([&] {
        if (library == nullptr)
            close(descriptor);
    });
    const std::string path = Format("/proc/{0}/fd/{1}", getpid(), descriptor);
    File::Create(path).Write(image);
    library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
        throw InvalidDataException(Format("The module {0} cannot be loaded: {1}", name, dlerror()));
    return library;
}

const ScriptModule& Register(const std::string& name, ScriptModule::Entry entry, const Digest& image)
{
    auto module = std::make_unique<ScriptModule>(name);
    entry(*module);
    return *Modules().emplace_back(LoadedModule{std::move(module), image}).Module;
}

} // namespace

const ScriptMethod* ScriptType::FindMethod(std::string_view name) const
{
    if (const auto found = m_Methods.find(name); found != m_Methods.end())
        return &found->second;
    return m_Base ? m_Base->FindMethod(name) : nullptr;
}

const ScriptModule* ScriptModule::Load(const std::string& name, std::span<const std::byte> image)
{
    const Digest digest = Digest::Of(DigestKind::Sha256, image);
    if (const auto known = std::ranges::find(Modules(), digest, &LoadedModule::Image); known != Modules().end())
        return known->Module.get();

    const auto entry = reinterpret_cast<Entry>(dlsym(OpenImage(name, image), "TqRegisterScriptModule"));
    return entry ? &Register(name, entry, digest) : nullptr;
}

std::vector<const ScriptModule*> ScriptModule::Loaded()
{
    std::vector<const ScriptModule*> modules;
    for (const LoadedModule& loaded : Modules())
        modules.push_back(loaded.Module.get());
    return modules;
}

const ScriptType* ScriptModule::FindType(std::string_view fullName) const
{
    const auto found = std::ranges::find(m_Types, fullName, &ScriptType::FullName);
    return found == m_Types.end() ? nullptr : &*found;
}

ScriptType& ScriptModule::AddType(const std::string& fullName, const ScriptType* base)
{
    if (FindType(fullName))
        throw ArgumentException(Format("The module {0} has a type {1} already.", m_Name, fullName));
    return m_Types.emplace_back(fullName, base);
}

} // namespace Engine
