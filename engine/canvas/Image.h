#pragma once

#include "engine/assets/AssetSource.h"
#include "engine/canvas/Graphic.h"

namespace Engine
{

/// A part of a texture. An image file is a sprite of all of it; JSON has "texture" and optionally "rect" (x, y,
/// width, height) and "border" (left, bottom, right, top), in pixels from the bottom left.
class Sprite final : public Asset
{
public:
    explicit Sprite(std::shared_ptr<Texture> texture, std::optional<Rect> area = {}, Vector4 border = Vector4(0));
    [[nodiscard]] static std::shared_ptr<Sprite> Load(AssetSource& source, const std::string& path);
    [[nodiscard]] static std::shared_ptr<Sprite> Read(const Field& field);

    [[nodiscard]] const std::shared_ptr<Texture>& GetTexture() const { return m_Texture; }
    [[nodiscard]] Vector2 Size() const { return m_Area.Size; }
    [[nodiscard]] Rect Uv() const;

    /// The margins that keep their size when it is sliced.
    [[nodiscard]] Vector4 Border() const { return m_Border; }
    [[nodiscard]] std::size_t ByteSize() const override { return sizeof *this; }

private:
    std::shared_ptr<Texture> m_Texture;
    Rect m_Area;
    Vector4 m_Border;
};

enum class ImageMode
{
    Simple,
    Sliced,
    Filled
};

enum class FillMethod
{
    Horizontal, ///< From the left.
    Vertical,   ///< From the bottom.
    Radial      ///< Clockwise from the top.
};

/// A sprite, or without one a box of its colour, whose corners may be rounded.
class Image final : public Graphic
{
public:
    [[nodiscard]] const std::shared_ptr<Sprite>& GetSprite() const { return m_Sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { Change(m_Sprite, std::move(sprite)); }

    /// Shows only in the mode Filled.
    [[nodiscard]] float FillAmount() const { return m_FillAmount; }
    void SetFillAmount(float amount) { Change(m_FillAmount, Clamp01(amount)); }

    /// A unit for each pixel of the sprite.
    void SetNativeSize();

    void Read(const Field& field) override;

private:
    void OnPopulateMesh(std::vector<Quad>& quads) override;

    std::shared_ptr<Sprite> m_Sprite;
    ImageMode m_Mode = ImageMode::Simple;
    FillMethod m_FillMethod = FillMethod::Horizontal;
    float m_FillAmount = 1;
    float m_CornerRadius = 0;
};

/// A whole texture, such as a camera's target.
class RawImage final : public Graphic
{
public:
    [[nodiscard]] const std::shared_ptr<Texture>& GetTexture() const { return m_Texture; }
    void SetTexture(std::shared_ptr<Texture> texture) { Change(m_Texture, std::move(texture)); }
    void SetNativeSize();

    void Read(const Field& field) override;

private:
    void OnPopulateMesh(std::vector<Quad>& quads) override;

    std::shared_ptr<Texture> m_Texture;
};

} // namespace Engine
