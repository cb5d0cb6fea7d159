#pragma once

#include "engine/core/Format.h"

/// The packages' log facade, for any thread. Only errors and exceptions reach the engine log.
namespace TqGame::Logger
{

inline constexpr auto Log = [](const auto& /*message*/) {};
inline constexpr auto Log_Red = Log;
inline constexpr auto Log_Green = Log;
inline constexpr auto Log_Blue = Log;
inline constexpr auto Log_Yellow = Log;
inline constexpr auto Log_Orange = Log;
inline constexpr auto LogWarning = Log;

void LogError(const Engine::FormatArg& message);

/// The exception, its stack trace and its cause, between a header and a footer line.
void LogException(const std::exception_ptr& ex = std::current_exception());

} // namespace TqGame::Logger
