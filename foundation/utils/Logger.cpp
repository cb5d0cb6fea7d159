/*
 * Writes errors to the engine log. An exception is spread over several entries, so its parts
 * appear in the order of the calls here.
 */
#include "foundation/utils/Logger.h"

#include "engine/core/Log.h"

namespace TqGame::Logger
{

void LogError(const Engine::FormatArg& message)
{
    Engine::Log::Error(message.ToText());
}

void LogException(const std::exception_ptr& ex)
{
    // The default argument is null outside a catch block, so such a call throws here.
    if (!ex)
        Engine::ThrowNullReference("exception");

    const Engine::ExceptionInfo info(ex);
    LogError("====>[" + info.Source + "]打印异常: " + info.Message);
    Engine::Log::Exception(ex);
    LogError(info.StackTrace);
    LogError(info.Inner);
    LogError("====>打印异常结束");
}

} // namespace TqGame::Logger
