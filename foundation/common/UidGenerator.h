#pragma once

#include <cstdint>
#include <deque>

namespace TqGame::Common
{

/// Hands out ids from 0 upward. Those that were given back go out again first, oldest first.
class UidGenerator
{
public:
    [[nodiscard]] std::int64_t Create();

    /// Ignores an id beyond those handed out, or one that is already back.
    void Recycle(std::int64_t id);

private:
    std::deque<std::int64_t> m_Unused;
    std::int64_t m_Current = 0;
};

} // namespace TqGame::Common
