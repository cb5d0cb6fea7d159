/*
 * Lays out a grid of units, allocates slots for them on the current proxy and uploads their poses
 * in every update. CreateSquad makes one CPU record per member, SetSelected and Update_Scale edit
 * those records, and Update copies them to the proxy. Edits therefore reach the GPU with the next
 * upload.
 */
#include "crowd/rendering/Squad.h"

#include <algorithm>

namespace Stanlo::Crowd::Rendering
{

using namespace Engine;

namespace
{

const ComponentRegistration<Squad> k_Squad;

constexpr int k_TeamShift = 28;
// Keeps the low 28 bits. Team 3 with uid 5 packs to 0x30000005.
constexpr std::uint32_t k_UidMask = (1u << k_TeamShift) - 1;

} // namespace

std::vector<Location> Squad::SpawnMembers(Vector3 position, Quaternion rotation, std::uint32_t count_x,
                                          std::uint32_t count_y, float space, std::uint32_t teamid)
{
    // Subtracting 1 counts the gaps, not the units: 4 columns at space 2 start at -3 and stand at
    // -3, -1, 1 and 3.
    const Vector2 corner = -(Vector2(count_x, count_y) - 1.0f) * space / 2.0f;
    std::vector<Location> members;
    for (std::uint32_t row = 0; row < count_y; ++row)
    {
        for (std::uint32_t column = 0; column < count_x; ++column)
        {
            const Vector2 offset = corner + Vector2(column, row) * space;
            // The grid's second axis becomes local z before rotation. m_uid is shared by all
            // squads and keeps counting across calls.
            members.push_back({position + rotation * Vector3(offset.x, 0, offset.y),
                               teamid << k_TeamShift | (m_uid++ & k_UidMask), rotation});
        }
    }
    return members;
}

void Squad::CreateSquad(std::uint32_t teamid, Vector3 position, Quaternion rotation, std::uint32_t count_x,
                        std::uint32_t count_y, float space)
{
    // The old squad goes before any check, so a refused call leaves this one empty and idle.
    m_SquadHandle.reset();
    m_ECSSimulate.clear();
    const std::shared_ptr<AMassProxy> proxy = AMassProxy::Instance();
    // The product is taken in 64 bits, because 65536 by 65536 would wrap to 0 in 32 and pass the
    // limit.
    if (!proxy || std::cmp_greater(std::uint64_t{count_x} * count_y, proxy->MAX_ELEMENTCOUNT))
        return;

    const std::vector<Location> members = SpawnMembers(position, rotation, count_x, count_y, space, teamid);
    const Vector3 forward = GetTransform().Forward();
    m_Proxy = proxy;
    m_SquadHandle = proxy->AllocateSquad(m_Unit, members, forward);
    // Records follow the order of the members, so a record's index is its offset from the squad's
    // first slot.
    for (const Location& member : members)
        m_ECSSimulate.push_back({.position = member.position, .forward = forward, .scale = m_Scale});
}

void Squad::SetSelected(bool selected)
{
    for (TransformData& record : m_ECSSimulate)
    {
        // The flag sits above the 16 motion bits: motion 3 becomes 0x10003 when selected and 3
        // again afterwards.
        record.sel_motion_t = selected ? record.sel_motion_t | TransformData::k_Selected
                                       : record.sel_motion_t & TransformData::k_MotionMask;
    }
}

void Squad::SetLOD(std::int32_t lod)
{
    // Without a squad the value is dropped, not kept for a later one.
    if (m_SquadHandle)
        m_SquadHandle->SetLOD(lod);
}

void Squad::Update_Scale()
{
    for (TransformData& record : m_ECSSimulate)
        record.scale = m_Scale;
}

void Squad::Read(const Field& field)
{
    field.Read("m_CountX", m_CountX);
    field.Read("m_CountY", m_CountY);
    field.Read("m_Space", m_Space);
    field.Read("m_Scale", m_Scale);
    field.Read("m_Selected", m_Selected);
    field.Read("m_Unit", m_Unit);
}

void Squad::Start()
{
    CreateSquad(0, GetTransform().Position(), GetTransform().Rotation(), m_CountX, m_CountY, m_Space);
}

void Squad::Update()
{
    const std::shared_ptr<AMassProxy> proxy = m_Proxy.lock();
    // Slots belong to the proxy that allocated them, so nothing is written once another has become
    // current.
    if (!m_SquadHandle || !proxy || proxy != AMassProxy::Instance())
        return;

    // Stores the new state and compares the old, so the records are touched only on a change.
    if (std::exchange(m_AppliedSelected, m_Selected) != m_Selected)
        SetSelected(m_Selected);
    Update_Scale();

    const auto count = static_cast<std::int32_t>(m_SquadHandle->m_ElementsCount);
    const std::span window = proxy->BeginUploadTranforms(static_cast<std::int32_t>(m_SquadHandle->m_CacheStart), count);
    if (window.empty())
        return;
    // Relies on one record per allocated slot, as CreateSquad sets up, to stay within the window.
    std::ranges::copy(m_ECSSimulate, window.begin());
    proxy->EndUploadTranforms(count);
}

} // namespace Stanlo::Crowd::Rendering
