#include "engine/core/Delegate.h"

#include "engine/core/StackTrace.h"

namespace Engine::Detail
{

std::string CallableName(const FunctionBits& function)
{
    // A virtual method is stored as a small table offset and a closure as nothing; neither is an address.
    constexpr std::uintptr_t k_LowestAddress = 0x10000;
    return function[0] < k_LowestAddress ? std::string() : FunctionName(reinterpret_cast<const void*>(function[0]));
}

} // namespace Engine::Detail
