#pragma once

#include "engine/assets/AssetSource.h"
#include "engine/graphics/Bitmap.h"
#include "engine/graphics/GlObject.h"

namespace Engine
{

enum class TextureFormat
{
    Rgba8,
    R8,
    RgbaHalf,
    RgbaFloat, ///< Like RFloat, sampled without filtering, as OpenGL ES demands.
    RFloat
};

enum class FilterMode
{
    Point,
    Bilinear
};

enum class WrapMode
{
    Clamp,
    Repeat
};

/// An image that shaders sample. Pixels set from memory stay readable there, and reach the device when first used.
class Texture : public Asset
{
public:
    /// Transparent black.
    explicit Texture(Int2 size, TextureFormat format = TextureFormat::Rgba8);
    explicit Texture(const Bitmap& bitmap);

    /// A picture file, or a TextureArray from a path that ends in ".json".
    [[nodiscard]] static std::shared_ptr<Texture> Load(AssetSource& source, const std::string& path);

    [[nodiscard]] Int2 Size() const { return m_Size; }

    /// 0 unless it is an array.
    [[nodiscard]] std::int32_t Slices() const { return m_Slices; }
    [[nodiscard]] TextureFormat PixelFormat() const { return m_Format; }
    [[nodiscard]] std::size_t ByteSize() const override;

    void SetFilter(FilterMode filter);
    void SetWrap(WrapMode wrap);

    /// Tightly packed rows, the bottom one first, slice after slice. Empty until pixels have been set.
    [[nodiscard]] std::span<const std::byte> Pixels() const { return m_Pixels; }

    /// All of them: any other size is an ArgumentException.
    void SetPixels(std::span<const std::byte> pixels);

    /// Some rows of its pixels, for writing at once. Only they are uploaded again.
    [[nodiscard]] std::span<std::byte> EditRows(std::int32_t first, std::int32_t count);

    /// Makes it the texture of a sampler unit, uploading what has changed.
    void Bind(std::uint32_t unit);

    /// Makes it the texture of an image unit, for a kernel to write anywhere. It disturbs sampler unit 0.
    void BindImage(std::uint32_t unit);

protected:
    Texture(Type kind, Int2 size, TextureFormat format, std::int32_t slices = 0);

    [[nodiscard]] std::uint32_t GlName() const { return m_Gl.Name(); }
    void Release() override;

private:
    [[nodiscard]] std::size_t PixelBytes() const;

    Int2 m_Size;
    std::int32_t m_Slices;
    TextureFormat m_Format;
    FilterMode m_Filter = FilterMode::Bilinear;
    WrapMode m_Wrap = WrapMode::Clamp;
    Bytes m_Pixels;
    GlObject m_Gl;
    Int2 m_ChangedRows{}; ///< From x up to y.
    bool m_SamplingChanged = true;
};

/// Slices of one size, undefined until pixels are set or a kernel writes them. Its JSON has "size", "slices" and
/// "pixels", four floats each.
class TextureArray final : public Texture
{
public:
    TextureArray(Int2 size, std::int32_t slices, TextureFormat format);
    [[nodiscard]] static std::shared_ptr<TextureArray> Read(const Field& field);

private:
    using Texture::Load; // so that asset sources take Read
};

/// A texture that can be drawn into.
class RenderTarget final : public Texture
{
public:
    explicit RenderTarget(Int2 size, bool hasDepth = true, TextureFormat format = TextureFormat::Rgba8);

    /// Sends the following draws to it, over its whole area.
    void Activate();

    /// What has been drawn into an Rgba8 target. Waits for the device.
    [[nodiscard]] Bitmap ReadPixels();

    [[nodiscard]] std::size_t ByteSize() const override;

private:
    void CreateFramebuffer();
    void Release() override;

    bool m_HasDepth;
    GlObject m_Framebuffer;
    GlObject m_Depth;
};

} // namespace Engine
