/*
 * Describes a light as plain data and ties it to a scene component. The records list their members
 * once, as pairs of a JSON name and a member pointer, and a generic reader in Lighting.cpp walks
 * that list to fill them. A Light carries one such record and is on a shared list while it is
 * enabled; Lighting::Publish picks the main light from there and passes its direction and colour
 * to the shaders.
 */
#pragma once

#include "engine/graphics/Texture.h"
#include "engine/scene/Component.h"

namespace Engine
{

enum class LightType
{
    Spot,
    Directional,
    Point,
    Rectangle,
    Disc
};
enum class LightShape
{
    Cone,
    Pyramid,
    Box
};
enum class LightShadows
{
    None,
    Hard,
    Soft
};
enum class ShadowCasterMode
{
    Default,
    NonLightmappedOnly,
    Everything
};
enum class ShadowResolution
{
    Default,
    Low,
    Medium,
    High,
    VeryHigh
};
enum class LightRenderMode
{
    Auto,
    PerPixel,
    PerVertex
};
enum class LightBakeType
{
    Realtime,
    Mixed,
    Baked
};
enum class MixedLightingMode
{
    IndirectOnly,
    Subtractive,
    ShadowMask
};

// The lighting records are stored as they are: each lists its members in ForEachField, under their JSON names.

/// What a lightmap bake has made of a light.
struct LightBakingOutput
{
    std::int32_t probeOcclusionLightIndex = -1;
    std::int32_t occlusionMaskChannel = -1;
    LightBakeType lightmapBakeType = LightBakeType::Realtime;
    MixedLightingMode mixedLightingMode = MixedLightingMode::IndirectOnly;
    bool isBaked = false;

    // Hands out member pointers, not values, so one list serves any instance: the visitor applies
    // each pointer to the record it works on. A new member must be added here too, or it is never
    // read from JSON, though operator== compares it at once.
    static void ForEachField(const auto& visit)
    {
        using Self = LightBakingOutput;
        visit("probeOcclusionLightIndex", &Self::probeOcclusionLightIndex);
        visit("occlusionMaskChannel", &Self::occlusionMaskChannel);
        visit("lightmapBakeType", &Self::lightmapBakeType);
        visit("mixedLightingMode", &Self::mixedLightingMode);
        visit("isBaked", &Self::isBaked);
    }

    // Overwrites just the members whose names are in the JSON; the others keep the values they
    // had, which for a new record are the defaults above.
    void Read(const Field& field);
    bool operator==(const LightBakingOutput&) const = default;
};

/// Everything about a light but its pose. The built-in shaders use the type, the colour and the intensity.
struct LightProperties
{
    // Light::Brightest considers Directional lights and passes over the other types.
    LightType type = LightType::Directional;
    LightShape shape = LightShape::Cone;
    float spotAngle = 30;
    float innerSpotAngle = 22;
    Color color = k_White;
    float colorTemperature = 6500;
    bool useColorTemperature = false;
    // Multiplies the colour when the light is published, and ranks the lights in Light::Brightest.
    float intensity = 1;
    float bounceIntensity = 1;
    bool useBoundingSphereOverride = false;
    Vector4 boundingSphereOverride{0};
    bool useViewFrustumForShadowCasterCull = true;
    std::int32_t shadowCustomResolution = -1;
    float shadowBias = 0.05f;
    float shadowNormalBias = 0.4f;
    float shadowNearPlane = 0.2f;
    bool useShadowMatrixOverride = false;
    // The identity matrix: glm puts a single number on the diagonal. JSON gives all 16 numbers,
    // the first column first.
    Matrix4x4 shadowMatrixOverride{1};
    float range = 10;
    std::shared_ptr<Texture> flare;
    LightBakingOutput bakingOutput;
    // All 32 bits set, so every layer's bit is in the mask.
    std::int32_t cullingMask = -1;
    std::int32_t renderingLayerMask = 1;
    ShadowCasterMode lightShadowCasterMode = ShadowCasterMode::Default;
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1;
    ShadowResolution shadowResolution = ShadowResolution::Default;
    // Null when there is no list. Copies of the properties share one list, which is const so that
    // no copy can change it under another; reading JSON puts a new list in its place.
    std::shared_ptr<const std::vector<float>> layerShadowCullDistances;
    float cookieSize = 10;
    std::shared_ptr<Texture> cookie;
    LightRenderMode renderMode = LightRenderMode::Auto;

    // The visitor must accept every member type in this list. Types that need their own way of
    // reading, such as the matrix and the shared list of distances, have a ReadMember overload in
    // Lighting.cpp.
    static void ForEachField(const auto& visit)
    {
        using Self = LightProperties;
        visit("type", &Self::type);
        visit("shape", &Self::shape);
        visit("spotAngle", &Self::spotAngle);
        visit("innerSpotAngle", &Self::innerSpotAngle);
        visit("color", &Self::color);
        visit("colorTemperature", &Self::colorTemperature);
        visit("useColorTemperature", &Self::useColorTemperature);
        visit("intensity", &Self::intensity);
        visit("bounceIntensity", &Self::bounceIntensity);
        visit("useBoundingSphereOverride", &Self::useBoundingSphereOverride);
        visit("boundingSphereOverride", &Self::boundingSphereOverride);
        visit("useViewFrustumForShadowCasterCull", &Self::useViewFrustumForShadowCasterCull);
        visit("shadowCustomResolution", &Self::shadowCustomResolution);
        visit("shadowBias", &Self::shadowBias);
        visit("shadowNormalBias", &Self::shadowNormalBias);
        visit("shadowNearPlane", &Self::shadowNearPlane);
        visit("useShadowMatrixOverride", &Self::useShadowMatrixOverride);
        visit("shadowMatrixOverride", &Self::shadowMatrixOverride);
        visit("range", &Self::range);
        visit("flare", &Self::flare);
        visit("bakingOutput", &Self::bakingOutput);
        visit("cullingMask", &Self::cullingMask);
        visit("renderingLayerMask", &Self::renderingLayerMask);
        visit("lightShadowCasterMode", &Self::lightShadowCasterMode);
        visit("shadows", &Self::shadows);
        visit("shadowStrength", &Self::shadowStrength);
        visit("shadowResolution", &Self::shadowResolution);
        visit("layerShadowCullDistances", &Self::layerShadowCullDistances);
        visit("cookieSize", &Self::cookieSize);
        visit("cookie", &Self::cookie);
        visit("renderMode", &Self::renderMode);
    }

    void Read(const Field& field);
    // Textures and the list of distances compare by pointer: two lists with the same numbers are
    // unequal unless they are the same object.
    bool operator==(const LightProperties&) const = default;
};

/// A light that shines along its transform's +z. Its JSON has its properties under "properties".
class Light final : public Component
{
public:
    /// The running directional light of the greatest intensity.
    [[nodiscard]] static Handle<Light> Brightest();

    void Read(const Field& field) override;

    // May be changed at any time: nothing is cached from it, so the next Lighting::Publish uses
    // the new values.
    LightProperties Properties;

private:
    void OnEnable() override;
    // Must run before the light is destroyed, because the shared list holds plain pointers.
    void OnDisable() override;
};

} // namespace Engine
