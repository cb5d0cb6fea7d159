#pragma once

#include "engine/canvas/RectTransform.h"

namespace Engine
{

class Material;
class Texture;

/// The unit that all canvas geometry is made of. Its corners run top left, top right, bottom right, bottom left.
struct Quad
{
    Quad(Rect area, Rect uv, Color32 tint, Texture* source);

    std::array<Vector2, 4> Corners;
    std::array<Vector2, 4> Uvs;
    Color32 Tint;
    Texture* Source; ///< Null for a solid colour. Its graphic keeps it alive.
};

/// Something that a canvas draws in its object's rectangle, and that pointers can hit. One for each object. Its
/// quads are kept until something marks them dirty.
class Graphic : public RectComponent
{
public:
    [[nodiscard]] Color GetColor() const { return m_Color; }
    void SetColor(Color color) { Change(m_Color, color); }

    /// Null is the canvas's own.
    [[nodiscard]] const std::shared_ptr<Material>& GetMaterial() const { return m_Material; }
    void SetMaterial(std::shared_ptr<Material> material);

    virtual void SetVerticesDirty() { m_Dirty = true; }
    virtual void SetMaterialDirty();

    /// In its local space, brought up to date first. `pixelScale` is screen pixels to the unit.
    [[nodiscard]] const std::vector<Quad>& Quads(float pixelScale);
    [[nodiscard]] const std::vector<Quad>& Quads();

    /// Another whenever its quads or its material are.
    [[nodiscard]] std::uint64_t Revision() const { return m_Revision; }

    void Read(const Field& field) override;

    bool RaycastTarget = true;
    Color Tint = k_White; ///< Multiplied in as it is drawn, so that fades and highlights rebuild nothing.

protected:
    /// Appends to an empty list.
    virtual void OnPopulateMesh(std::vector<Quad>& quads) = 0;

    [[nodiscard]] float PixelScale() const { return m_PixelScale; }

    template <typename T>
    void Change(T& member, T value)
    {
        if (member == value)
            return;
        member = std::move(value);
        SetVerticesDirty();
    }

    void OnEnable() override;
    void OnDisable() override;
    void OnRectChanged() override { SetVerticesDirty(); }

private:
    Color m_Color = k_White;
    std::shared_ptr<Material> m_Material;
    std::vector<Quad> m_Quads;
    std::uint64_t m_Revision = 0;
    std::uint32_t m_AtlasEpoch = 0;
    float m_PixelScale = 1;
    bool m_Dirty = true;
};

} // namespace Engine
