/*
 * Records code addresses while unwinding and turns them into names only in ToString. FunctionName
 * asks the dynamic linker for a symbol, Demangle makes it dotted, and leading frames of the
 * capture itself are left out.
 */
#include "engine/core/StackTrace.h"

#include "engine/core/Text.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <fmt/format.h>
#include <unwind.h>

#include <cstdlib>
#include <memory>

namespace Engine
{
namespace
{

// Expects names as FunctionName returns them. "void std." is listed because the demangled name of
// a template function begins with its return type.
bool IsCaptureMachinery(std::string_view function)
{
    for (const std::string_view prefix : {"Engine.StackTrace", "Engine.Log.", "Engine.Throw", "std.", "void std."})
    {
        if (function.starts_with(prefix))
            return true;
    }
    return function.find("Exception.Exception") != std::string_view::npos;
}

} // namespace

StackTrace::StackTrace()
{
    _Unwind_Backtrace(
        [](_Unwind_Context* context, void* self) {
            auto& trace = *static_cast<StackTrace*>(self);
            const std::uintptr_t returnAddress = _Unwind_GetIP(context);
            if (returnAddress == 0 || trace.m_Count == trace.m_Frames.size())
                return _URC_END_OF_STACK;

            // One byte back lies inside the call, also when that call was its function's last instruction.
            trace.m_Frames[trace.m_Count++] = reinterpret_cast<const void*>(returnAddress - 1);
            return _URC_NO_REASON;
        },
        this);
}

std::string StackTrace::ToString() const
{
    std::string text;
    for (std::size_t i = 0; i < m_Count; ++i)
    {
        const std::string function = FunctionName(m_Frames[i]);
        // Filters leading frames only: once the text has a line, later matches are kept.
        if (!text.empty() || !IsCaptureMachinery(function))
            text += function + '\n';
    }
    return text;
}

std::string FunctionName(const void* address)
{
    Dl_info info{};
    if (dladdr(address, &info) == 0)
        return fmt::format("{}", address);
    if (info.dli_sname != nullptr)
    {
        // The anonymous namespace marker has to go before the cut at the parameter list, or its
        // own parenthesis would end the name.
        const std::string name = ReplaceAll(Demangle(info.dli_sname), "(anonymous namespace).", "");
        return name.substr(0, name.find('('));
    }

    const std::string_view module = info.dli_fname;
    const auto offset = static_cast<const char*>(address) - static_cast<const char*>(info.dli_fbase);
    // Without a slash, rfind gives npos and adding 1 wraps to 0, which keeps the whole path.
    return fmt::format("{}+{:#x}", module.substr(module.rfind('/') + 1), offset);
}

std::string Demangle(const char* symbol)
{
    // The demangler allocates with malloc, hence free. It returns null for a name that is not
    // mangled, which then passes unchanged.
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(symbol, nullptr, nullptr, nullptr),
                                                      std::free);
    return name ? ReplaceAll(name.get(), "::", ".") : symbol;
}

} // namespace Engine
