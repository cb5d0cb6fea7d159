/*
 * Reads the settings of trails and emitters from fields, and records a trail's latest positions,
 * up to 32, in LateUpdate.
 */
#include "engine/effects/Emitters.h"

#include "engine/scene/Template.h"

namespace Engine
{
namespace
{

const ComponentRegistration<TrailRenderer> k_TrailRenderer;
const ComponentRegistration<ParticleEmitter> k_ParticleEmitter;

constexpr std::size_t k_MaxTrailPoints = 32;

} // namespace

void TrailRenderer::Read(const Field& field)
{
    Renderer::Read(field);
    field.Read("widthMultiplier", WidthMultiplier);
    field.Read("emitting", Emitting);
}

void TrailRenderer::LateUpdate()
{
    const Vector3 position = GetTransform().Position();
    // An object at rest adds no repeats that would push out its older path. Switching Emitting off
    // keeps the points gathered so far.
    if (!Emitting || (!m_Points.empty() && m_Points.back() == position))
        return;
    if (m_Points.size() == k_MaxTrailPoints)
        m_Points.erase(m_Points.begin());
    m_Points.push_back(position);
}

void ParticleEmitter::Read(const Field& field)
{
    field.Read("emitting", Emitting);
}

} // namespace Engine
