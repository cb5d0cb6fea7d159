/*
 * Keeps two texel arrays of one size, row by row, and samples heights from them. SetHeightMap
 * fills both alike; UpdateBlockHeightMap then writes the working one but computes from the base,
 * so repeated raises do not add up. GetMapHeight and GetGroundHeight share SampleAround and differ
 * in the array they read and in how they treat the border. Without a map the size is zero, so both
 * return 0.
 */
#include "battle/state/HeightMap.h"

#include "engine/graphics/Texture.h"

using namespace Engine;

namespace Brn::Core::Battle::BattleDotsUtils
{
namespace
{

constexpr std::int32_t k_StepsPerUnit = 100;
constexpr std::int64_t k_HighestStep = 256 * k_StepsPerUnit - 1;

/// Keeps a height such as 0.29f, which is stored a hair below 0.29, from losing a whole step.
constexpr double k_StepTolerance = 0.005;

using Texels = std::vector<Color32>;

Int2 s_Size{};
Texels s_Base;
Texels s_Working;

bool IsValidCoord(std::int64_t x, std::int64_t z)
{
    return x >= 0 && z >= 0 && x < s_Size.x && z < s_Size.y;
}

std::size_t CoordToIndex(std::int64_t x, std::int64_t z)
{
    return static_cast<std::size_t>(z * s_Size.x + x);
}

struct Sample
{
    float Height = 0;
    float Weight = 0;
};

/// The weighted sum over those of the four nearest texels that are on the map.
inline Sample SampleAround(const Texels& texels, Vector2 position)
{
    // Texel centres lie at half units, hence the shift. For (2.75, 3.5) the corner is (2, 3) and
    // the offset (0.25, 0), so texel (2, 3) weighs 0.75 and texel (3, 3) weighs 0.25.
    const Int2 corner = GetMapCoord(position - 0.5f);
    const Vector2 offset = position - (Vector2(corner) + 0.5f);
    const float fx = Saturate(offset.x);
    const float fz = Saturate(offset.y);

    Sample sum;
    const auto add = [&](std::int64_t dx, std::int64_t dz, float weight) {
        if (!IsValidCoord(corner.x + dx, corner.y + dz))
            return;
        const Color32 texel = texels[CoordToIndex(corner.x + dx, corner.y + dz)];
        sum.Height += (static_cast<float>(texel.r) + static_cast<float>(texel.g) / k_StepsPerUnit) * weight;
        sum.Weight += weight;
    };
    add(0, 0, (1 - fx) * (1 - fz));
    add(1, 0, fx * (1 - fz));
    add(0, 1, (1 - fx) * fz);
    add(1, 1, fx * fz);
    return sum;
}

Color32 Raised(Color32 texel, std::int64_t steps)
{
    // Red 12, green 50 and 75 steps make 1250 + 75 = 1325, written as red 13, green 25. The clamp
    // keeps the result between 0 and 255.99, so red cannot wrap round.
    const auto height = std::clamp<std::int64_t>(texel.r * k_StepsPerUnit + texel.g + steps, 0, k_HighestStep);
    return Color32(height / k_StepsPerUnit, height % k_StepsPerUnit, 0, 0);
}

} // namespace

void SetHeightMap(const Texture& texture)
{
    const std::span<const std::byte> pixels = texture.Pixels();
    if (texture.PixelFormat() != TextureFormat::Rgba8 || pixels.empty())
        throw ArgumentException("A height map must be a readable texture of 8-bit colours.");
    s_Size = texture.Size();
    s_Base.resize(pixels.size() / sizeof(Color32));
    std::ranges::copy(pixels, std::as_writable_bytes(std::span(s_Base)).begin());
    s_Working = s_Base;
}

void ReleaseHeightMap()
{
    s_Size = {};
    s_Base = Texels();
    s_Working = Texels();
}

std::span<const Color32> HeightMapColors()
{
    // A view of the working array itself: it shows later block updates, and must not be kept
    // across SetHeightMap or ReleaseHeightMap.
    return s_Working;
}

std::int32_t MapTextureWidth()
{
    return s_Size.x;
}

std::int32_t MapTextureHeight()
{
    return s_Size.y;
}

Int2 GetMapCoord(Vector2 positionXZ)
{
    // The floor comes first because truncation alone would put -0.25 in cell 0 instead of cell -1.
    return {TruncateToInt(std::floor(positionXZ.x)), TruncateToInt(std::floor(positionXZ.y))};
}

float GetMapHeight(Vector2 positionXZ)
{
    const Sample sum = SampleAround(s_Working, positionXZ);
    // Dividing makes up for texels off the map. At (0.25, 0.5) only texel (0, 0) adds weight,
    // 0.75, so a height of 8 sums to 6 and comes back as 8.
    return sum.Weight > 0 ? sum.Height / sum.Weight : 0;
}

float GetGroundHeight(Vector2 positionXZ)
{
    return SampleAround(s_Base, positionXZ).Height;
}

void UpdateBlockHeightMap(Vector2 position, Int2 size, float updateHeight)
{
    const Int2 from = glm::max(GetMapCoord(position), 0);
    const Int2 to = glm::min(GetMapCoord(position + Vector2(size)), s_Size);
    const std::int32_t steps = TruncateToInt(std::floor(double{updateHeight} * k_StepsPerUnit + k_StepTolerance));
    for (std::int32_t z = from.y; z < to.y; ++z)
    {
        for (std::int32_t x = from.x; x < to.x; ++x)
        {
            const std::size_t index = CoordToIndex(x, z);
            // Zero steps copy the base texel whole, since Raised would zero its blue and alpha.
            s_Working[index] = steps == 0 ? s_Base[index] : Raised(s_Base[index], steps);
        }
    }
}

} // namespace Brn::Core::Battle::BattleDotsUtils
