#pragma once

#include "app/debug/DebuggerDrawItem.h"
#include "engine/core/Object.h"

#include <chrono>
#include <optional>
#include <vector>

namespace TqGame::AOT::Debugger
{

/// The console's memory pages: the process's figures, a summary of the engine's objects by class, and a list per
/// class in which objects alike in name, class and size are marked as possible duplicates. Samples are taken only
/// when asked for.
class DebuggerProfiler
{
public:
    using Clock = std::chrono::system_clock;

    /// "1023 Bytes", "1.50 KB", "1.00 MB" and so on up to TB.
    [[nodiscard]] static std::string GetSizeString(std::int64_t size);

    /// The local time as "yyyy-MM-dd HH:mm:ss".
    [[nodiscard]] static std::string GetTimeString(Clock::time_point time);

    /// The first column of a table, as wide as its widest text so that every row's later cells stay under their
    /// headers. Measured in a pass, and again once its texts, the GUI's scale or its font have changed.
    struct FirstColumn
    {
        float Width = 0;  ///< Points.
        float Scale = 0;  ///< That it was measured at; 0 before, or once its texts have changed.
        std::string Font; ///< That it was measured with.
    };

    class SummerItem final : public ScrollableDebuggerDrawItem
    {
    public:
        static constexpr std::int64_t OneMegaBytes = 1 << 20;

    protected:
        void OnDrawScrollable() override;
    };

    class MemorySummaryItem final : public ScrollableDebuggerDrawItem
    {
    public:
        struct Record
        {
            std::string Name;
            int Count = 0;
            std::int64_t Size = 0;
        };

        void TakeSample();

        /// Size descending, then count ascending, then name.
        [[nodiscard]] static bool RecordComparer(const Record& a, const Record& b);

        [[nodiscard]] const std::vector<Record>& Records() const { return m_RecordList; }
        [[nodiscard]] int SampleCount() const { return m_SampleCount; }
        [[nodiscard]] std::int64_t SampleSize() const { return m_SampleSize; }

    protected:
        void OnDrawScrollable() override;

    private:
        std::vector<Record> m_RecordList;
        std::optional<Clock::time_point> m_SampleTime;
        int m_SampleCount = 0;
        std::int64_t m_SampleSize = 0;
        FirstColumn m_NameColumn;
    };

    /// Pages of one kind of object, told apart by the filter: `Kind` is what a page of T calls itself.
    class MemoryListItem : public ScrollableDebuggerDrawItem
    {
    public:
        static constexpr std::size_t ShowSampleCount = 300;

        struct Sample
        {
            std::string Name;
            std::string Type;
            std::int64_t Size = 0;
            bool Highlight = false;
        };

        explicit MemoryListItem(std::string kind) : m_Kind(std::move(kind)) {}

        void TakeSample();

        /// Size descending, then class, then name.
        [[nodiscard]] static bool SampleComparer(const Sample& a, const Sample& b);

        /// Sorts the samples and marks every one that repeats the one before it.
        void SetSamples(std::vector<Sample> samples);

        [[nodiscard]] const std::vector<Sample>& Samples() const { return m_SampleList; }
        [[nodiscard]] std::int64_t SampleSize() const { return m_SampleSize; }
        [[nodiscard]] std::int64_t DuplicateSize() const { return m_DuplicateSampleSize; }
        [[nodiscard]] int DuplicateCount() const { return m_DuplicateSimpleCount; }
        [[nodiscard]] const std::string& Kind() const { return m_Kind; }

    protected:
        void OnDrawScrollable() override;
        [[nodiscard]] virtual bool Matches(const Engine::Object& object) const = 0;

    private:
        std::string m_Kind;
        std::vector<Sample> m_SampleList;
        std::optional<Clock::time_point> m_SampleTime;
        std::int64_t m_SampleSize = 0;
        std::int64_t m_DuplicateSampleSize = 0;
        int m_DuplicateSimpleCount = 0;
        FirstColumn m_NameColumn;
    };

    template <typename T>
    class MemoryInfoItem final : public MemoryListItem
    {
    public:
        using MemoryListItem::MemoryListItem;

    protected:
        [[nodiscard]] bool Matches(const Engine::Object& object) const override
        {
            if constexpr (std::same_as<T, Engine::Object>)
                return true;
            else
                return dynamic_cast<const T*>(&object) != nullptr;
        }
    };
};

} // namespace TqGame::AOT::Debugger
