/*
 * Keeps image pixels in memory and mirrors them to OpenGL ES textures when they are bound. Setters
 * only record which rows or sampling settings changed; Bind creates the texture if needed, sends
 * what is pending and clears the record. Arrays use the same path with a slice count above 0.
 * Render targets start without pixels in memory and add a framebuffer, built around the bound
 * texture on first activation.
 */
#include "engine/graphics/Texture.h"

#include "engine/assets/Field.h"
#include "engine/core/Format.h"
#include "engine/core/Text.h"

#include <GLES3/gl32.h>

namespace Engine
{
namespace
{

struct FormatInfo
{
    GLenum Storage;
    GLenum Channels;
    GLenum ChannelType;
    std::size_t PixelSize;
};

constexpr std::int32_t k_MaxSide = 16384;
constexpr std::int32_t k_MaxSlices = 256;
constexpr std::size_t k_DepthPixelSize = 4;

FormatInfo InfoOf(TextureFormat format)
{
    // Rows follow the order of TextureFormat, whose value is the index, so a new format needs its
    // row at the same position.
    constexpr std::array<FormatInfo, 5> k_Formats = {{
        {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, 4},
        {GL_R8, GL_RED, GL_UNSIGNED_BYTE, 1},
        {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT, 8},
        {GL_RGBA32F, GL_RGBA, GL_FLOAT, 16},
        {GL_R32F, GL_RED, GL_FLOAT, 4},
    }};
    return k_Formats.at(static_cast<std::size_t>(format));
}

} // namespace

Texture::Texture(Type kind, Int2 size, TextureFormat format, std::int32_t slices)
    : Asset(kind), m_Size(size), m_Slices(slices), m_Format(format)
{
    if (size.x < 1 || size.y < 1 || size.x > k_MaxSide || size.y > k_MaxSide)
        throw ArgumentOutOfRangeException(Format("A texture cannot be {0} by {1} pixels.", size.x, size.y));
}

Texture::Texture(Int2 size, TextureFormat format) : Texture(TypeOf<Texture>(), size, format)
{
    // The added bytes are zero. The protected constructor skips this, leaving arrays and render
    // targets without pixels in memory.
    m_Pixels.resize(PixelBytes());
}

Texture::Texture(const Bitmap& bitmap) : Texture(TypeOf<Texture>(), bitmap.Size, TextureFormat::Rgba8)
{
    SetPixels(std::as_bytes(std::span(bitmap.Pixels)));
}

std::shared_ptr<Texture> Texture::Load(AssetSource& source, const std::string& path)
{
    const Bytes file = source.ReadBytes(path);
    if (path.ends_with(".json"))
    {
        // The path ending alone selects this branch, and the document must describe a
        // TextureArray.
        FieldContext context(std::make_shared<Document>(path, AsText(file)));
        return Field(context).As<std::shared_ptr<TextureArray>>();
    }
    try
    {
        return std::make_shared<Texture>(Bitmap::Decode(file));
    }
    catch (const InvalidDataException& error)
    {
        throw InvalidDataException(Format("{0}: {1}", path, error.what()));
    }
}

std::size_t Texture::ByteSize() const
{
    return m_Pixels.size() + (m_Gl ? PixelBytes() : 0);
}

void Texture::SetFilter(FilterMode filter)
{
    m_Filter = filter;
    // Sampling settings belong to the texture object, which may not exist or be bound yet, so they
    // wait for the next Bind.
    m_SamplingChanged = true;
}

void Texture::SetWrap(WrapMode wrap)
{
    m_Wrap = wrap;
    m_SamplingChanged = true;
}

void Texture::SetPixels(std::span<const std::byte> pixels)
{
    if (pixels.size() != PixelBytes())
        throw ArgumentException(Format("The texture takes {0} bytes, not {1}.", PixelBytes(), pixels.size()));
    m_Pixels.assign(pixels.begin(), pixels.end());
    m_ChangedRows = {0, m_Size.y};
}

std::span<std::byte> Texture::EditRows(std::int32_t first, std::int32_t count)
{
    // Comparing with the rows left avoids adding first and count, which could overflow.
    if (first < 0 || count < 0 || count > m_Size.y - first)
        throw ArgumentOutOfRangeException(Format("The texture has no {0} rows from row {1}.", count, first));
    m_Pixels.resize(PixelBytes());
    // An empty range must not take part in the merge, or its 0 would drag in every row from the
    // bottom. Otherwise a single range covers both edits: rows 2 to 4 pending plus one row from 6
    // give 2 to 7.
    const Int2 before = m_ChangedRows.x < m_ChangedRows.y ? m_ChangedRows : Int2(first);
    m_ChangedRows = {std::min(before.x, first), std::max(before.y, first + count)};
    const std::size_t rowBytes = InfoOf(m_Format).PixelSize * m_Size.x;
    // Write through this view before the next Bind, which clears the range; later writes would not
    // be uploaded unless the rows are requested again.
    return std::span(m_Pixels).subspan(first * rowBytes, count * rowBytes);
}

void Texture::Bind(std::uint32_t unit)
{
    const FormatInfo info = InfoOf(m_Format);
    const GLenum target = m_Slices > 0 ? GL_TEXTURE_2D_ARRAY : GL_TEXTURE_2D;
    // A released texture gets no new device object, so Bind stops below before any storage or
    // upload call.
    const bool isNew = !m_Gl && IsAlive();
    if (isNew)
        m_Gl = GlObject(GlObject::Kind::Texture);
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(target, m_Gl.Name());
    if (!m_Gl)
        return;

    // This storage is immutable, so it is allocated once per texture object, with a single level.
    if (isNew && m_Slices > 0)
        glTexStorage3D(target, 1, info.Storage, m_Size.x, m_Size.y, m_Slices);
    else if (isNew)
        glTexStorage2D(target, 1, info.Storage, m_Size.x, m_Size.y);
    // A new object needs all rows, whatever had been sent to an earlier one.
    const Int2 rows = isNew ? Int2(0, m_Size.y) : m_ChangedRows;
    m_ChangedRows = Int2(0);
    if (rows.x < rows.y && !m_Pixels.empty())
    {
        // An array goes up whole, even if few rows changed; a plain texture sends just the changed
        // rows.
        if (m_Slices > 0)
            glTexSubImage3D(target, 0, 0, 0, 0, m_Size.x, m_Size.y, m_Slices, info.Channels, info.ChannelType,
                            m_Pixels.data());
        else
            glTexSubImage2D(target, 0, 0, rows.x, m_Size.x, rows.y - rows.x, info.Channels, info.ChannelType,
                            &m_Pixels[info.PixelSize * m_Size.x * rows.x]);
    }
    // The exchange stands first so that the flag is cleared even for a new texture; the other way
    // round, short-circuiting would leave it set.
    if (std::exchange(m_SamplingChanged, false) || isNew)
    {
        const bool filtered = m_Filter == FilterMode::Bilinear && info.ChannelType != GL_FLOAT;
        for (const GLenum filter : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER})
            glTexParameteri(target, filter, filtered ? GL_LINEAR : GL_NEAREST);
        for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T})
            glTexParameteri(target, axis, m_Wrap == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    }
}

void Texture::BindImage(std::uint32_t unit)
{
    // Creates the texture and sends pending pixels first, so a kernel's output is not overwritten
    // by them at a later Bind.
    Bind(0);
    glBindImageTexture(unit, m_Gl.Name(), 0, m_Slices > 0, 0, GL_READ_WRITE, InfoOf(m_Format).Storage);
}

void Texture::Release()
{
    m_Pixels = Bytes();
    m_Gl = {};
}

std::size_t Texture::PixelBytes() const
{
    // A plain texture has 0 slices but counts as one. An array of 4 by 2 RgbaFloat pixels with 3
    // slices takes 16 * 4 * 2 * 3 = 384 bytes.
    return InfoOf(m_Format).PixelSize * m_Size.x * m_Size.y * std::max(m_Slices, 1);
}

TextureArray::TextureArray(Int2 size, std::int32_t slices, TextureFormat format)
    : Texture(TypeOf<TextureArray>(), size, format, slices)
{
    if (slices < 1 || slices > k_MaxSlices)
        throw ArgumentOutOfRangeException(Format("A texture array cannot have {0} slices.", slices));
}

std::shared_ptr<TextureArray> TextureArray::Read(const Field& field)
{
    const auto pixels = field["pixels"].As<std::vector<Vector4>>();
    try
    {
        auto array = std::make_shared<TextureArray>(field["size"].As<Int2>(), field["slices"].As<std::int32_t>(),
                                                    TextureFormat::RgbaFloat);
        // The count must match exactly: 2 by 2 pixels in 3 slices need 12 entries.
        array->SetPixels(std::as_bytes(std::span(pixels)));
        return array;
    }
    catch (const ArgumentException& error)
    {
        field.Fail(error.what());
    }
}

RenderTarget::RenderTarget(Int2 size, bool hasDepth, TextureFormat format)
    : Texture(TypeOf<RenderTarget>(), size, format), m_HasDepth(hasDepth)
{
}

void RenderTarget::Activate()
{
    // Without this check, a released target would go on to build a new framebuffer around a
    // texture that no longer exists.
    if (!IsAlive())
        ThrowNullReference("render target");
    if (!m_Framebuffer)
        CreateFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer.Name());
    // The viewport is context state, not part of the framebuffer, so it must be set at each
    // switch.
    glViewport(0, 0, Size().x, Size().y);
}

Bitmap RenderTarget::ReadPixels()
{
    if (PixelFormat() != TextureFormat::Rgba8)
        throw NotSupportedException("Only an Rgba8 target can be read as a bitmap.");
    // The target stays active afterwards, so later draws go to it until something else is bound.
    // The result is not stored in Pixels().
    Activate();
    Bitmap bitmap{Size(), std::vector<Color32>(static_cast<std::size_t>(Size().x) * Size().y)};
    glReadPixels(0, 0, Size().x, Size().y, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.Pixels.data());
    return bitmap;
}

std::size_t RenderTarget::ByteSize() const
{
    // Depth is counted at 4 bytes a pixel, so 64 by 64 adds 16384, once the depth buffer exists.
    return Texture::ByteSize() + (m_Depth ? k_DepthPixelSize * Size().x * Size().y : 0);
}

void RenderTarget::CreateFramebuffer()
{
    m_Framebuffer = GlObject(GlObject::Kind::Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer.Name());
    // Gives the texture its storage, which must exist before it is attached. This changes what
    // sampler unit 0 has bound.
    Bind(0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, GlName(), 0);
    if (m_HasDepth)
    {
        m_Depth = GlObject(GlObject::Kind::Renderbuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, m_Depth.Name());
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, Size().x, Size().y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_Depth.Name());
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    {
        // Dropping the incomplete framebuffer makes the next Activate try again instead of drawing
        // into it.
        m_Framebuffer = {};
        throw NotSupportedException(Format("The device cannot draw into a {0} target of this size.", PixelFormat()));
    }
}

void RenderTarget::Release()
{
    m_Framebuffer = {};
    m_Depth = {};
    Texture::Release();
}

} // namespace Engine
