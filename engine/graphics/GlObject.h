#pragma once

#include <cstddef>
#include <cstdint>

namespace Engine
{

/// Owns one OpenGL name. A name dies with the device that made it: the object then reads as empty, which tells its
/// owner to upload again, and deletes nothing.
class GlObject
{
public:
    enum class Kind
    {
        Buffer,
        Framebuffer,
        Program,
        Renderbuffer,
        Texture,
        VertexArray
    };

    GlObject() = default;

    /// An InvalidOperationException when there is no device.
    explicit GlObject(Kind kind);

    GlObject(GlObject&& other) noexcept { Swap(other); }
    GlObject& operator=(GlObject other) noexcept;
    ~GlObject();

    [[nodiscard]] std::uint32_t Name() const;
    explicit operator bool() const { return Name() != 0; }

    /// Names that exist on the current device.
    [[nodiscard]] static std::size_t LiveCount();

    /// For the device: it has come or gone.
    static void OnDeviceChanged(bool exists);

private:
    void Swap(GlObject& other) noexcept;

    Kind m_Kind = Kind::Buffer;
    std::uint32_t m_Name = 0;
    std::uint32_t m_Epoch = 0;
};

} // namespace Engine
