/*
 * Turns image files into arrays of four-byte pixels and such arrays back into PNG, leaving the
 * codecs to stb_image. Decoding reads the header first, so an image of excessive size is refused
 * before its pixels are unpacked. Image files start with the top row, so both directions flip:
 * loading through stb's flag, saving through a negative stride.
 */
#include "engine/graphics/Bitmap.h"

#include "engine/core/Exception.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>
#include <utility>

namespace Engine
{
namespace
{

constexpr int k_Channels = 4;
constexpr int k_MaxSide = 16384;

} // namespace

Bitmap Bitmap::Decode(std::span<const std::byte> file)
{
    const auto* bytes = reinterpret_cast<const stbi_uc*>(file.data());
    // A file too long for an int goes in with length 0, which stb does not recognise as an image,
    // so it ends in the exception below.
    const int length = std::in_range<int>(file.size()) ? static_cast<int>(file.size()) : 0;
    Int2 size{};
    if (!stbi_info_from_memory(bytes, length, &size.x, &size.y, nullptr) || size.x > k_MaxSide || size.y > k_MaxSide)
        throw InvalidDataException("The file is not an image of a usable size.");

    // The flag belongs to the calling thread and has to be set before the load.
    stbi_set_flip_vertically_on_load_thread(true);
    const std::unique_ptr<stbi_uc, void (*)(void*)> decoded(
        stbi_load_from_memory(bytes, length, &size.x, &size.y, nullptr, k_Channels), stbi_image_free);
    if (!decoded)
        throw InvalidDataException("The image is damaged.");

    Bitmap bitmap{size, std::vector<Color32>(static_cast<std::size_t>(size.x) * size.y)};
    std::memcpy(bitmap.Pixels.data(), decoded.get(), bitmap.Pixels.size() * sizeof(Color32));
    return bitmap;
}

Bytes Bitmap::EncodePng() const
{
    // This also keeps the index of the last row, computed below, inside the vector.
    if (Size.x <= 0 || Size.y <= 0 || Pixels.size() != static_cast<std::size_t>(Size.x) * Size.y)
        throw InvalidOperationException("The bitmap's pixels do not match its size.");

    Bytes file;
    const auto append = [](void* target, void* data, int size) {
        const auto* first = static_cast<const std::byte*>(data);
        static_cast<Bytes*>(target)->insert(static_cast<Bytes*>(target)->end(), first, first + size);
    };
    // The top row lies last. For 4 x 3 pixels writing starts at index 8, and the stride steps back
    // 16 bytes a row.
    const Color32* topRow = &Pixels[Pixels.size() - Size.x];
    stbi_write_png_to_func(append, &file, Size.x, Size.y, k_Channels, topRow, -Size.x * k_Channels);
    return file;
}

Color32 Bitmap::At(Int2 pixel) const
{
    return Pixels.at(CheckIndex(pixel.y, Size.y) * Size.x + CheckIndex(pixel.x, Size.x));
}

} // namespace Engine
