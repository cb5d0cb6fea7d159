#pragma once

#include "engine/core/Format.h"
#include "foundation/pool/ConcurrentPool.h"

namespace TqGame::TqTask
{

/// What the runner sees of a command.
class ITaskCommand
{
public:
    virtual ~ITaskCommand() = default;

    virtual void Execude() = 0;
    virtual void Put() = 0;

    /// These choose its queue, once, when it is enqueued. The first that holds wins.
    [[nodiscard]] virtual bool InParallel() const = 0;
    [[nodiscard]] virtual bool IsSlowCmd() const = 0;
    [[nodiscard]] virtual bool IsFastCmd() const = 0;

    [[nodiscard]] virtual std::string CallerInfo() const = 0;
    [[nodiscard]] virtual std::string ToString() const = 0;
};

/// Base of a pooled command; `T` is the class that derives from it. Take one with Get, fill it in, hand it to
/// TaskCommandUtils::Enqueue and leave it alone: the runner executes it once and gives it back. Any thread may.
template <typename T>
class TaskCommand : public IConcurrentPoolItem, public ITaskCommand
{
public:
    /// Records the call site, which names the culprit when the command fails.
    [[nodiscard]] static std::shared_ptr<T> Get(std::string_view filePath = __builtin_FILE(),
                                                std::string_view memberName = __builtin_FUNCTION(),
                                                std::int32_t lineNumber = __builtin_LINE())
    {
        std::shared_ptr<T> command = Pool().Get();
        command->m_CallerFilePath = filePath;
        command->m_CallerMemberName = memberName;
        command->m_CallerLineNumber = lineNumber;
        return command;
    }

    static void ClearAll() { Pool().Clear(); }

    [[nodiscard]] const std::string& CallerFilePath() const { return m_CallerFilePath; }
    [[nodiscard]] const std::string& CallerMemberName() const { return m_CallerMemberName; }
    [[nodiscard]] std::int32_t CallerLineNumber() const { return m_CallerLineNumber; }

    [[nodiscard]] std::string CallerInfo() const final
    {
        return Engine::Format("{0} : {1} : {2}", m_CallerFilePath, m_CallerMemberName, m_CallerLineNumber);
    }

    void Put() final { Pool().Put(Shared<T>()); }
    [[nodiscard]] bool Recyclable() const final { return true; }

    void OnCreate() override {}
    void OnGet() override {}
    void OnPut() override {}
    [[nodiscard]] bool InParallel() const override { return false; }
    [[nodiscard]] bool IsSlowCmd() const override { return false; }
    [[nodiscard]] bool IsFastCmd() const override { return false; }
    [[nodiscard]] std::string ToString() const override { return Engine::TypeName<T>(); }

private:
    static ConcurrentPool<T>& Pool()
    {
        static ConcurrentPool<T> mPool;
        return mPool;
    }

    std::string m_CallerFilePath;
    std::string m_CallerMemberName;
    std::int32_t m_CallerLineNumber = 0;
};

} // namespace TqGame::TqTask
