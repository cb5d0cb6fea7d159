/*
 * Pooled commands that wrap a callback, so that any thread can have the runner call it on the main
 * thread. Both flags are plain fields that the queueing code reads once; if both are set, slow
 * wins because it is asked for first.
 */
#pragma once

#include "foundation/command/TaskCommand.h"

#include <any>

namespace TqGame::TqTask
{

/// A command whose queue is chosen by two flags.
template <typename T>
class FlaggedCommand : public TaskCommand<T>
{
public:
    [[nodiscard]] bool IsSlowCmd() const override { return SlowCmd; }
    [[nodiscard]] bool IsFastCmd() const override { return FastCmd; }

    bool SlowCmd = false;
    bool FastCmd = false;
};

class MainthreadCommand final : public FlaggedCommand<MainthreadCommand>
{
public:
    void Execude() override
    {
        if (CallBack)
            CallBack();
    }

    Engine::Action<> CallBack;
};

class MainthreadCommandWithParam final : public FlaggedCommand<MainthreadCommandWithParam>
{
public:
    void Execude() override
    {
        if (CallBack)
            CallBack(param);
    }

    Engine::Action<const std::any&> CallBack;
    std::any param;
};

} // namespace TqGame::TqTask
