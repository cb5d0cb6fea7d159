/*
 * A counter supplies new ids, and a queue of returned ones is used up before it moves.
 */
#include "foundation/common/UidGenerator.h"

#include <algorithm>

namespace TqGame::Common
{

std::int64_t UidGenerator::Create()
{
    if (m_Unused.empty())
        return m_Current++;
    const std::int64_t id = m_Unused.front();
    m_Unused.pop_front();
    return id;
}

void UidGenerator::Recycle(std::int64_t id)
{
    // The search keeps one id from going out to two holders.
    if (id < m_Current && std::ranges::find(m_Unused, id) == m_Unused.end())
        m_Unused.push_back(id);
}

} // namespace TqGame::Common
