/*
 * Collects the engine's log lines as they arrive and draws them as a filtered list with a trace
 * box below. Lines come in through a log subscription that lasts until disposal, and each is
 * stored as a shared, constant entry with its coloured text ready. A draw runs the toolbar first,
 * then the list, then the trace. The list recounts the lines by type and settles which one is
 * selected, so the toolbar shows the counts of the draw before.
 */
#include "app/debug/LogDebuggerItem.h"

#include "engine/gui/Gui.h"
#include "engine/input/Input.h"

namespace TqGame::AOT::Debugger
{

using namespace Engine;

namespace
{

/// What separates lines on this platform.
constexpr std::string_view k_NewLine = "\n";

} // namespace

LogDebuggerItem::LogDebuggerItem()
{
    Log::Received().Add({this, &LogDebuggerItem::HandleLog});
    m_Subscribed = true;
}

LogDebuggerItem::~LogDebuggerItem()
{
    Dispose();
}

void LogDebuggerItem::Dispose()
{
    // The flag is cleared as it is read, so a Dispose by the owner followed by the destructor's
    // own call removes the handler once.
    if (std::exchange(m_Subscribed, false))
        Log::Received().Remove({this, &LogDebuggerItem::HandleLog});
}

std::string LogDebuggerItem::GetLogMsg(const LogInfo& log)
{
    switch (log.Type)
    {
    case LogType::Error:
    case LogType::Exception:
        return "<color=Red>" + log.Message + "</color>";
    case LogType::Assert:
    case LogType::Log:
        return "<color=White>" + log.Message + "</color>";
    case LogType::Warning:
        return "<color=Yellow>" + log.Message + "</color>";
    }
    // Without a default label the switch lets a value outside the enumeration fall through to
    // here.
    return {};
}

void LogDebuggerItem::HandleLog(const LogEntry& entry)
{
    auto log = std::make_shared<LogInfo>(LogInfo{entry.Message, entry.StackTrace, entry.Type, {}});
    log->Shown = GetLogMsg(*log);
    m_Logs.push_back(std::move(log));
    // One line comes in at a time, so dropping one is enough to hold the limit.
    if (m_Logs.size() > k_MaxLogs)
        m_Logs.pop_front();
}

void LogDebuggerItem::Draw()
{
    DrawToolBar();
    DrawLogsList();
}

void LogDebuggerItem::DrawToolBar()
{
    const std::array<std::uint32_t, 3> counts{m_InfoCount, m_WarningCount, m_ErrorCount};
    // The stored counts start at ~0u, which differs from the zeros of the first draw, so the texts
    // are made then too.
    if (counts != m_TextCounts)
    {
        m_TextCounts = counts;
        m_InfoText = Format("Info({0})", m_InfoCount);
        m_WarningText = Format("Warning({0})", m_WarningCount);
        m_ErrorText = Format("Error({0})", m_ErrorCount);
    }
    Gui::BeginHorizontal();
    // Clearing leaves m_TraceNode set; the list drawn next finds no selected line and drops it.
    if (Gui::Button("<b>Clear</b>", Gui::Fixed(50, k_ControlHeight)))
        m_Logs.clear();
    m_IsLock = Gui::Toggle(m_IsLock, "Lock", Gui::Fixed(50, k_ControlHeight));
    Gui::FlexibleSpace();
    m_IsShowInfo = Gui::Toggle(m_IsShowInfo, m_InfoText, Gui::Fixed(65, k_ControlHeight));
    m_IsShowWarning = Gui::Toggle(m_IsShowWarning, m_WarningText, Gui::Fixed(80, k_ControlHeight));
    m_IsShowError = Gui::Toggle(m_IsShowError, m_ErrorText, Gui::Fixed(65, k_ControlHeight));
    Gui::EndHorizontal();
}

void LogDebuggerItem::DrawLogsList()
{
    Gui::BeginVertical(Gui::Style::Box);
    // Set again at every draw while the lock is on, so the list keeps to its end as lines arrive.
    if (m_IsLock)
        m_ScrollPosition.y = std::numeric_limits<float>::max();
    m_ScrollPosition = Gui::BeginScrollView(m_ScrollPosition, {.Height = -(k_TraceHeight + 16)});
    m_InfoCount = m_WarningCount = m_ErrorCount = 0;
    bool selected = false;
    // By index, re-reading the length: a line logged while the list draws joins it, and Clear may have emptied it.
    for (std::size_t index = 0; index < m_Logs.size(); ++index)
    {
        // A copy of the pointer, not a reference: a line logged during the draw may push this one
        // out of the deque, and the entry must outlive that.
        const Entry log = m_Logs[index];
        switch (log->Type)
        {
        case LogType::Error:
        case LogType::Assert:
            // Counting comes before the filter, so a hidden type still shows its number in the
            // toolbar.
            ++m_ErrorCount;
            if (!m_IsShowError)
                continue;
            break;
        case LogType::Warning:
            ++m_WarningCount;
            if (!m_IsShowWarning)
                continue;
            break;
        case LogType::Log:
            ++m_InfoCount;
            if (!m_IsShowInfo)
                continue;
            break;
        // Exceptions have neither a counter nor a switch, so they are listed whatever the filters
        // say.
        case LogType::Exception:
            break;
        }
        // Compares pointers, so of two lines with the same text only the chosen one is lit.
        const bool isTrace = log == m_TraceNode;
        if (Gui::Toggle(isTrace, log->Shown, Gui::Flexible()))
        {
            selected = true;
            if (!isTrace)
            {
                m_TraceNode = log;
                m_TraceScrollPosition = {};
            }
        }
    }
    // Reached when the selected line was switched off, filtered out, cleared or dropped for age;
    // the trace box is then empty.
    if (!selected)
        m_TraceNode = nullptr;
    Gui::EndScrollView();
    Gui::EndVertical();
    DrawTrace();
}

void LogDebuggerItem::DrawTrace()
{
    Gui::BeginVertical(Gui::Style::Box);
    m_TraceScrollPosition = Gui::BeginScrollView(m_TraceScrollPosition, Gui::Height(k_TraceHeight));
    if (const Entry trace = m_TraceNode)
    {
        Gui::BeginHorizontal();
        Gui::Label("<b>" + trace->Shown + "</b>");
        if (Gui::Button("Copy", Gui::Fixed(60, 30)))
            Copy(*trace);
        Gui::EndHorizontal();
        Gui::Label(trace->StackTrace);
    }
    Gui::EndScrollView();
    Gui::EndVertical();
}

void LogDebuggerItem::Copy(const LogInfo& log)
{
    m_TextEditor = log.Message;
    m_TextEditor += k_NewLine;
    m_TextEditor += log.StackTrace;
    m_TextEditor += k_NewLine;
    Input::SetClipboard(m_TextEditor);
    m_TextEditor.clear();
}

} // namespace TqGame::AOT::Debugger
