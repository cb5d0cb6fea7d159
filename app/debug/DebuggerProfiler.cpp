/*
 * Draws the console's memory pages and takes the samples behind them. The page of process figures
 * reads them anew at each draw, while the object pages keep a snapshot that changes only when a
 * new one is taken, from the page's button or by a caller. Sampling walks the engine's objects,
 * totals their byte sizes, sorts the result and marks the name column stale. Drawing then measures
 * that column once and reuses its width for the header and the rows.
 */
#include "app/debug/DebuggerProfiler.h"

#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/gui/Gui.h"
#include "engine/platform/SystemInfo.h"

#include <algorithm>
#include <ctime>

namespace TqGame::AOT::Debugger
{

using namespace Engine;

// Picks the largest unit of which the size holds at least one, stopping at TB. For 1048576 the
// loop steps once, to a divisor of 1048576, and the text is "1.00 MB"; 1536 never enters the loop
// and gives "1.50 KB".
std::string DebuggerProfiler::GetSizeString(std::int64_t size)
{
    static constexpr const char* k_Units[] = {"KB", "MB", "GB", "TB"};
    // A negative size ends here too and is shown as plain bytes.
    if (size < 1024)
        return Format("{0} Bytes", size);
    std::size_t unit = 0;
    std::int64_t divisor = 1024;
    // The test on the unit comes first and ends the loop at the last entry, which keeps the index
    // inside k_Units however large the size is.
    while (unit + 1 < std::size(k_Units) && size >= divisor * 1024)
    {
        ++unit;
        divisor *= 1024;
    }
    return Format("{0:F2} {1}", static_cast<float>(static_cast<double>(size) / static_cast<double>(divisor)),
                  k_Units[unit]);
}

std::string DebuggerProfiler::GetTimeString(Clock::time_point time)
{
    const std::time_t seconds = Clock::to_time_t(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    // A four-digit year makes 19 characters, so the buffer has room for them and the terminator.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

namespace
{

// The cast to double keeps the fraction, since OneMegaBytes is an integer: 1572864 bytes give
// "1.500 MB".
std::string Megabytes(std::int64_t bytes)
{
    return Format("{0:F3} MB", static_cast<double>(bytes) / DebuggerProfiler::SummerItem::OneMegaBytes);
}

/// The width of `column` for its header and the first `rows` texts that `text` gives, measured again only when stale.
template <typename Text>
float Measure(DebuggerProfiler::FirstColumn& column, std::string_view header, std::size_t rows, Text&& text)
{
    // A Scale of 0 counts as stale, which is how a new sample forces a new measurement. Without
    // this test the text of every row would be measured at each draw.
    if (column.Scale != Gui::Scale() || column.Font != Gui::FontFile())
    {
        // Starting from the header keeps the column wide enough for it when there are no rows.
        column.Width = Gui::TextWidth(header);
        for (std::size_t row = 0; row < rows; ++row)
            column.Width = std::max(column.Width, Gui::TextWidth(text(row)));
        column.Scale = Gui::Scale();
        column.Font = Gui::FontFile();
    }
    return column.Width;
}

/// A table's first column: what the row leaves, and never less than the widest of its texts.
Gui::Size FirstColumnSize(float width)
{
    return {.Width = width, .Flexible = true};
}

} // namespace

void DebuggerProfiler::SummerItem::OnDrawScrollable()
{
    // One reading serves the whole page, so the unused figure is the exact difference of the two
    // figures drawn above it.
    const Platform::MemoryFigures memory = Platform::Memory();
    const std::string unavailable(Platform::k_Unavailable);
    Gui::Label("<b>Profiler Information</b>");
    Gui::BeginVertical(Gui::Style::Box);
    DrawItem("Supported:", "False");
    DrawItem("Enabled:", "False");
    DrawItem("Enable Binary Log:", "False");
    DrawItem("Area _count:", unavailable);
    DrawItem("Max Used Memory:", unavailable);
    // Native code has no managed heap: its rows say so rather than show another figure.
    DrawItem("Managed Used Size:", unavailable);
    DrawItem("Managed Heap Size:", unavailable);
    DrawItem("Used Heap Size:", Megabytes(memory.HeapUsedBytes));
    DrawItem("Total Allocated Memory:", Megabytes(memory.ResidentBytes));
    DrawItem("Total Reserved Memory:", Megabytes(memory.VirtualBytes));
    DrawItem("Total Unused Reserved Memory:", Megabytes(memory.VirtualBytes - memory.ResidentBytes));
    DrawItem("Allocated Memory For Graphics Driver:", unavailable);
    DrawItem("Temp Allocator Size:", unavailable);
    Gui::EndVertical();
}

// A sample holds each class name in one record only, so the name settles the last ties and equal
// data is listed in the same order every time.
bool DebuggerProfiler::MemorySummaryItem::RecordComparer(const Record& a, const Record& b)
{
    if (a.Size != b.Size)
        return a.Size > b.Size;
    if (a.Count != b.Count)
        return a.Count < b.Count;
    return a.Name < b.Name;
}

void DebuggerProfiler::MemorySummaryItem::TakeSample()
{
    // Everything is reset first, because a sample replaces the last one rather than adding to it.
    m_RecordList.clear();
    m_SampleTime = Time::UtcNow();
    m_SampleCount = 0;
    m_SampleSize = 0;
    for (const Object* object : Object::All())
    {
        const auto size = static_cast<std::int64_t>(object->ByteSize());
        ++m_SampleCount;
        m_SampleSize += size;
        const std::string& name = object->Kind().Name();
        // Classes are told apart by name alone. A new one is appended with zeros, and the iterator
        // is taken from insert because growing the vector invalidates the old one; the two
        // additions below then serve both cases.
        auto record = std::ranges::find(m_RecordList, name, &Record::Name);
        if (record == m_RecordList.end())
            record = m_RecordList.insert(m_RecordList.end(), Record{name, 0, 0});
        ++record->Count;
        record->Size += size;
    }
    std::ranges::sort(m_RecordList, RecordComparer);
    // The names may differ from the last sample's, so the next draw has to measure the column
    // again.
    m_NameColumn.Scale = 0;
}

void DebuggerProfiler::MemorySummaryItem::OnDrawScrollable()
{
    Gui::Label("<b>Runtime Memory Summary</b>");
    Gui::BeginVertical(Gui::Style::Box);
    // The button is handled before m_SampleTime is tested, so a new sample is shown in the same
    // draw.
    if (Gui::Button("Take Sample", Gui::Height(30)))
        TakeSample();
    if (!m_SampleTime)
        Gui::Label("<b>Please take sample first.</b>");
    else
    {
        Gui::Label(Format("<b>{0} Objects ({1}) obtained at {2}.</b>", m_SampleCount, GetSizeString(m_SampleSize),
                          " " + GetTimeString(*m_SampleTime)));
        static constexpr std::string_view k_Header = "<b>Type</b>";
        const Gui::Size name =
            FirstColumnSize(Measure(m_NameColumn, k_Header, m_RecordList.size(),
                                    [&](std::size_t row) -> const std::string& { return m_RecordList[row].Name; }));
        Gui::BeginHorizontal();
        Gui::Label(k_Header, name);
        Gui::Label("<b>_count</b>", Gui::Width(120));
        Gui::Label("<b>Size</b>", Gui::Width(120));
        Gui::EndHorizontal();
        for (const Record& record : m_RecordList)
        {
            Gui::BeginHorizontal();
            Gui::Label(record.Name, name);
            Gui::Label(Format("{0}", record.Count), Gui::Width(120));
            Gui::Label(GetSizeString(record.Size), Gui::Width(120));
            Gui::EndHorizontal();
        }
    }
    Gui::EndVertical();
}

// Compares all the fields by which SetSamples recognises a duplicate, so that alike samples end up
// next to each other. Leaving one out could separate them and lose marks.
bool DebuggerProfiler::MemoryListItem::SampleComparer(const Sample& a, const Sample& b)
{
    if (a.Size != b.Size)
        return a.Size > b.Size;
    if (a.Type != b.Type)
        return a.Type < b.Type;
    return a.Name < b.Name;
}

// Copies the texts and sizes out of the matching objects, so the list keeps no pointers to objects
// that may be gone by a later draw.
void DebuggerProfiler::MemoryListItem::TakeSample()
{
    std::vector<Sample> samples;
    for (const Object* object : Object::All())
    {
        if (Matches(*object))
            samples.push_back({object->Name(), object->Kind().Name(), static_cast<std::int64_t>(object->ByteSize())});
    }
    SetSamples(std::move(samples));
}

void DebuggerProfiler::MemoryListItem::SetSamples(std::vector<Sample> samples)
{
    m_SampleTime = Time::UtcNow();
    m_SampleSize = m_DuplicateSampleSize = 0;
    m_DuplicateSimpleCount = 0;
    m_SampleList = std::move(samples);
    for (Sample& sample : m_SampleList)
    {
        // A mark set by the caller is dropped here; only the comparison below decides.
        sample.Highlight = false;
        m_SampleSize += sample.Size;
    }
    // Sorting has to come before the marking, which compares neighbours only.
    std::ranges::sort(m_SampleList, SampleComparer);
    m_NameColumn.Scale = 0;
    // The first of a run of alike samples stays unmarked, and a list of none or one is left alone.
    // Three alike samples of 100 bytes give two marks, a duplicate count of 2 and a duplicate size
    // of 200.
    for (std::size_t i = 1; i < m_SampleList.size(); ++i)
    {
        const Sample& before = m_SampleList[i - 1];
        Sample& sample = m_SampleList[i];
        if (sample.Name == before.Name && sample.Type == before.Type && sample.Size == before.Size)
        {
            sample.Highlight = true;
            m_DuplicateSampleSize += sample.Size;
            ++m_DuplicateSimpleCount;
        }
    }
}

void DebuggerProfiler::MemoryListItem::OnDrawScrollable()
{
    Gui::Label("<b>" + m_Kind + " Runtime Memory Information</b>");
    Gui::BeginVertical(Gui::Style::Box);
    if (Gui::Button("Take Sample for " + m_Kind, Gui::Height(30)))
        TakeSample();
    if (!m_SampleTime)
        Gui::Label("<b>Please take sample for " + m_Kind + " first.</b>");
    else
    {
        const std::string time = GetTimeString(*m_SampleTime);
        // These totals cover the whole sample, including the samples beyond the rows that the
        // table shows.
        if (m_DuplicateSimpleCount == 0)
            Gui::Label(Format("<b>{0} {1}s ({2}) obtained at {3}.</b>", m_SampleList.size(), m_Kind,
                              GetSizeString(m_SampleSize), time));
        else
            Gui::Label(Format("<b>{0} {1}s ({2}) obtained at {3}, while {4} {5}s ({6}) might be duplicated.</b>",
                              m_SampleList.size(), m_Kind, GetSizeString(m_SampleSize), time, m_DuplicateSimpleCount,
                              m_Kind, GetSizeString(m_DuplicateSampleSize)));
    }
    // The list is sorted by size, so the rows cut off are the smallest. Before the first sample
    // this is 0 and only the header is measured.
    const std::size_t shown = std::min(m_SampleList.size(), ShowSampleCount);
    const std::string header = "<b>" + m_Kind + " Name</b>";
    const Gui::Size name = FirstColumnSize(Measure(
        m_NameColumn, header, shown, [&](std::size_t row) -> const std::string& { return m_SampleList[row].Name; }));
    if (!m_SampleList.empty())
    {
        Gui::BeginHorizontal();
        Gui::Label(header, name);
        Gui::Label("<b>Type</b>", Gui::Width(240));
        Gui::Label("<b>Size</b>", Gui::Width(80));
        Gui::EndHorizontal();
    }
    // The colour tags are added only for drawing, so neither the stored names nor the measured
    // width contain them.
    const auto wrap = [](bool marked, const std::string& text) {
        return marked ? "<color=yellow>" + text + "</color>" : text;
    };
    for (std::size_t i = 0; i < shown; ++i)
    {
        const Sample& sample = m_SampleList[i];
        Gui::BeginHorizontal();
        Gui::Label(wrap(sample.Highlight, sample.Name), name);
        Gui::Label(wrap(sample.Highlight, sample.Type), Gui::Width(240));
        Gui::Label(wrap(sample.Highlight, GetSizeString(sample.Size)), Gui::Width(80));
        Gui::EndHorizontal();
    }
    Gui::EndVertical();
}

} // namespace TqGame::AOT::Debugger
