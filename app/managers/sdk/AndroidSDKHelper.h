#pragma once

#include "engine/core/Log.h"
#include "engine/java/Java.h"

/// Calls the static methods of the maker's SDK by name. A failure is one error line and a default result.
namespace TqGame::AOT::SDK::AndroidSDKHelper
{

/// Hands the SDK the activity and its view.
void InitSdk();

namespace Detail
{

[[nodiscard]] const Engine::Java::Object& SdkCallHandler();
void LogFailure(const std::string& methodName, const std::exception& failure);

template <typename Result, typename... Args>
Result Call(const std::string& methodName, const Args&... args)
{
    try
    {
        return SdkCallHandler().Call<Result>(methodName, args...);
    }
    catch (const Engine::Java::JavaException& failure)
    {
        LogFailure(methodName, failure);
        return Result();
    }
}

} // namespace Detail

/// A call without a result is announced in the log, by name alone.
template <typename Result = void, typename... Args>
Result FuncCall(const std::string& methodName, const Args&... args)
{
    if constexpr (std::is_void_v<Result>)
        Engine::Log::Info("call sdk methodName:" + methodName);
    return Detail::Call<Result>(methodName, args...);
}

} // namespace TqGame::AOT::SDK::AndroidSDKHelper
