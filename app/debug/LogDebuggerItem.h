#pragma once

#include "app/debug/DebuggerDrawItem.h"
#include "engine/core/Log.h"

#include <deque>

namespace TqGame::AOT::Debugger
{

/// The console's log page. From its making to its disposal it keeps every line of the engine log, and shows them as a
/// list that can be filtered by type, with the selected line's stack trace below and a button that copies both.
class LogDebuggerItem final : public BaseDebuggerDrawItem
{
public:
    struct LogInfo
    {
        std::string Message;
        std::string StackTrace;
        Engine::LogType Type;
        std::string Shown; ///< GetLogMsg of it, made once.
    };
    using Entry = std::shared_ptr<const LogInfo>;

    /// The oldest lines go beyond this, so that a chatty game does not fill the memory.
    static constexpr std::size_t k_MaxLogs = 20000;
    static constexpr float k_ControlHeight = 25;
    static constexpr float k_TraceHeight = 100;

    LogDebuggerItem();
    ~LogDebuggerItem() override;
    LogDebuggerItem(const LogDebuggerItem&) = delete;
    LogDebuggerItem& operator=(const LogDebuggerItem&) = delete;

    void Dispose() override;
    void Draw() override;

    /// The message wrapped in the colour tag of its type; empty for a type that is none of the five.
    [[nodiscard]] static std::string GetLogMsg(const LogInfo& log);

    [[nodiscard]] const std::deque<Entry>& Logs() const { return m_Logs; }
    [[nodiscard]] const Entry& Selected() const { return m_TraceNode; }

    /// As the list's last draw counted them.
    [[nodiscard]] std::uint32_t InfoCount() const { return m_InfoCount; }
    [[nodiscard]] std::uint32_t WarningCount() const { return m_WarningCount; }
    [[nodiscard]] std::uint32_t ErrorCount() const { return m_ErrorCount; }

    [[nodiscard]] Engine::Vector2 ScrollPosition() const { return m_ScrollPosition; }

private:
    void HandleLog(const Engine::LogEntry& entry);
    void DrawToolBar();
    void DrawLogsList();
    void DrawTrace();
    void Copy(const LogInfo& log);

    std::deque<Entry> m_Logs;
    Engine::Vector2 m_ScrollPosition{};
    Engine::Vector2 m_TraceScrollPosition{};
    bool m_IsLock = true;
    std::uint32_t m_InfoCount = 0;
    bool m_IsShowInfo = true;
    std::uint32_t m_WarningCount = 0;
    bool m_IsShowWarning = true;
    std::uint32_t m_ErrorCount = 0;
    bool m_IsShowError = true;
    Entry m_TraceNode;
    std::string m_TextEditor; ///< What goes to the clipboard.
    bool m_Subscribed = false;

    // The toolbar's texts, remade only when a count changes.
    std::string m_InfoText;
    std::string m_WarningText;
    std::string m_ErrorText;
    std::array<std::uint32_t, 3> m_TextCounts{~0u, ~0u, ~0u};
};

} // namespace TqGame::AOT::Debugger
