#pragma once

#include "engine/graphics/Material.h"
#include "engine/lighting/Light.h"

namespace Engine
{

enum class FogMode
{
    Linear,
    Exponential,
    ExponentialSquared
};

enum class AmbientMode
{
    Flat,     ///< ambientLight.
    Gradient, ///< The mean of the sky, equator and ground colours.
    Sky       ///< The sky colour times ambientIntensity.
};

enum class ReflectionMode
{
    Sky,
    Custom
};
enum class LightmapsMode
{
    NonDirectional,
    Directional
};

/// The look of the whole scene. The built-in shaders use the ambient colour and the sun.
struct RenderSettings
{
    bool fog = false;
    float fogStartDistance = 0;
    float fogEndDistance = 300;
    FogMode fogMode = FogMode::Linear;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    float fogDensity = 0.01f;
    AmbientMode ambientMode = AmbientMode::Flat;
    Color ambientSkyColor = k_Black;
    Color ambientEquatorColor = k_Black;
    Color ambientGroundColor = k_Black;
    float ambientIntensity = 1;
    Color ambientLight{0.36f, 0.38f, 0.44f, 1};
    Color subtractiveShadowColor = k_Black;
    std::shared_ptr<Material> skybox;
    Handle<Light> sun;                    ///< The main light; the brightest one when this does not run.
    std::array<float, 27> ambientProbe{}; ///< Nine spherical-harmonics coefficients for each colour channel.
    std::shared_ptr<Texture> customReflectionTexture;
    float reflectionIntensity = 1;
    std::int32_t reflectionBounces = 1;
    ReflectionMode defaultReflectionMode = ReflectionMode::Sky;
    std::int32_t defaultReflectionResolution = 128;
    float haloStrength = 0;
    float flareStrength = 1;
    float flareFadeSpeed = 3;

    static void ForEachField(const auto& visit)
    {
        using Self = RenderSettings;
        visit("fog", &Self::fog);
        visit("fogStartDistance", &Self::fogStartDistance);
        visit("fogEndDistance", &Self::fogEndDistance);
        visit("fogMode", &Self::fogMode);
        visit("fogColor", &Self::fogColor);
        visit("fogDensity", &Self::fogDensity);
        visit("ambientMode", &Self::ambientMode);
        visit("ambientSkyColor", &Self::ambientSkyColor);
        visit("ambientEquatorColor", &Self::ambientEquatorColor);
        visit("ambientGroundColor", &Self::ambientGroundColor);
        visit("ambientIntensity", &Self::ambientIntensity);
        visit("ambientLight", &Self::ambientLight);
        visit("subtractiveShadowColor", &Self::subtractiveShadowColor);
        visit("skybox", &Self::skybox);
        visit("sun", &Self::sun);
        visit("ambientProbe", &Self::ambientProbe);
        visit("customReflectionTexture", &Self::customReflectionTexture);
        visit("reflectionIntensity", &Self::reflectionIntensity);
        visit("reflectionBounces", &Self::reflectionBounces);
        visit("defaultReflectionMode", &Self::defaultReflectionMode);
        visit("defaultReflectionResolution", &Self::defaultReflectionResolution);
        visit("haloStrength", &Self::haloStrength);
        visit("flareStrength", &Self::flareStrength);
        visit("flareFadeSpeed", &Self::flareFadeSpeed);
    }

    /// In a scene or template, "sun" is an object's id. Elsewhere it is the name of an object that is already there.
    void Read(const Field& field);
    bool operator==(const RenderSettings&) const = default;
};

struct Lightmap
{
    std::shared_ptr<Texture> Colors;
    std::shared_ptr<Texture> Directions;
    std::shared_ptr<Texture> ShadowMask;
};

struct LightmapSettings
{
    LightmapsMode Mode = LightmapsMode::NonDirectional;
    std::vector<Lightmap> Lightmaps;
};

/// Holds a picture of its surroundings.
class ReflectionProbe final : public Component
{
public:
    void Read(const Field& field) override;

    std::shared_ptr<Texture> BakedTexture;
};

/// Holds how strongly a set of post-processing effects applies.
class Volume final : public Component
{
public:
    void Read(const Field& field) override;

    float Weight = 1;
};

/// The settings in force. They outlast scenes.
namespace Lighting
{

[[nodiscard]] RenderSettings& Settings();
[[nodiscard]] LightmapSettings& Lightmaps();

/// For the runtime: gives shaders "_AmbientColor", "_MainLightDirection" and "_MainLightColor". Without a directional
/// light, the last two are a plain daylight.
void Publish();

/// For the runtime: back to the defaults.
void Reset();

} // namespace Lighting
} // namespace Engine
