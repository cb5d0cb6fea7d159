#pragma once

#include "engine/graphics/MeshRenderer.h"

// Trails and particles keep their state for the game to switch. The host layer does not draw them.
namespace Engine
{

/// Remembers where its object has lately been.
class TrailRenderer final : public Renderer
{
public:
    /// Oldest first.
    [[nodiscard]] std::span<const Vector3> Points() const { return m_Points; }
    void Clear() { m_Points.clear(); }

    void Read(const Field& field) override;

    float WidthMultiplier = 1;
    bool Emitting = true;

private:
    void LateUpdate() override;

    std::vector<Vector3> m_Points;
};

class ParticleEmitter final : public Component
{
public:
    void Read(const Field& field) override;

    bool Emitting = true;
};

} // namespace Engine
