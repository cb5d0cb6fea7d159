/*
 * Reads the lighting records from JSON, keeps the enabled lights and the settings in force, and
 * turns them into shader globals. ReadRecord walks a record's field list and lets overloads of
 * ReadMember choose how each type is read. Publish takes the state as it is at that moment, so
 * changes to the settings or to a light show after the next call.
 */
#include "engine/lighting/Lighting.h"

#include "engine/scene/Template.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>

namespace Engine
{
namespace
{

const ComponentRegistration<Light> k_Light;
const ComponentRegistration<ReflectionProbe> k_ReflectionProbe;
const ComponentRegistration<Volume> k_Volume;

const PropertyId k_AmbientColor = "_AmbientColor";
const PropertyId k_MainLightDirection = "_MainLightDirection";
const PropertyId k_MainLightColor = "_MainLightColor";

constexpr Vector3 k_TowardDaylight{0.4f, 0.8f, -0.45f};
constexpr Color k_DaylightColor{0.75f, 0.72f, 0.66f, 1};

// In the order they were enabled, which settles ties in Brightest.
std::vector<Light*> s_Lights;
RenderSettings s_Settings;
LightmapSettings s_Lightmaps;

void ReadFloats(const Field& field, std::span<float> values)
{
    const auto list = field.As<std::vector<float>>();
    // Checked before the copy, since a longer list would write past the span.
    if (list.size() != values.size())
        field.Fail("expected " + std::to_string(values.size()) + " numbers");
    std::ranges::copy(list, values.begin());
}

template <typename T>
void ReadMember(const Field& field, T& value)
{
    ReadValue(field, value);
}

template <std::size_t Size>
void ReadMember(const Field& field, std::array<float, Size>& values)
{
    ReadFloats(field, values);
}

void ReadMember(const Field& field, Matrix4x4& matrix)
{
    ReadFloats(field, {glm::value_ptr(matrix), sizeof matrix / sizeof(float)});
}

void ReadMember(const Field& field, std::shared_ptr<const std::vector<float>>& values)
{
    values = field.IsNull() ? nullptr : std::make_shared<std::vector<float>>(field.As<std::vector<float>>());
}

void ReadMember(const Field& field, Handle<Light>& light)
{
    // With FindObject in the context the text is an id, which ReadValue resolves. Without it the
    // text is a name, looked up among the objects that exist now; if none has it, the handle ends
    // up empty.
    if (field.IsNull() || field.Context().FindObject)
        return ReadValue(field, light);
    const Handle<SceneObject> object = SceneObject::Find(field.As<std::string>());
    light = object ? object->GetComponent<Light>() : nullptr;
}

template <typename Record>
void ReadRecord(const Field& field, Record& record)
{
    Record::ForEachField([&](std::string_view name, auto member) {
        if (const std::optional<Field> value = field.Find(name))
            ReadMember(*value, record.*member);
    });
}

Color AmbientColor(const RenderSettings& settings)
{
    // The three colours weigh the same: pure red, green and blue give a third in each channel.
    // ambientIntensity has no effect here, nor in the flat mode.
    if (settings.ambientMode == AmbientMode::Gradient)
        return (settings.ambientSkyColor + settings.ambientEquatorColor + settings.ambientGroundColor) / 3.0f;
    if (settings.ambientMode == AmbientMode::Sky)
        return settings.ambientSkyColor * settings.ambientIntensity;
    return settings.ambientLight;
}

} // namespace

void LightBakingOutput::Read(const Field& field)
{
    ReadRecord(field, *this);
}

void LightProperties::Read(const Field& field)
{
    ReadRecord(field, *this);
}

void RenderSettings::Read(const Field& field)
{
    ReadRecord(field, *this);
}

Handle<Light> Light::Brightest()
{
    Light* brightest = nullptr;
    for (Light* light : s_Lights)
    {
        // Strictly greater, so of equal lights the one enabled first stays: intensities 1, 2, 2
        // give the second. Without a directional light the result is empty.
        if (light->Properties.type == LightType::Directional &&
            (!brightest || light->Properties.intensity > brightest->Properties.intensity))
            brightest = light;
    }
    return brightest;
}

void Light::Read(const Field& field)
{
    field.Read("properties", Properties);
}

void Light::OnEnable()
{
    s_Lights.push_back(this);
}

void Light::OnDisable()
{
    std::erase(s_Lights, this);
}

void ReflectionProbe::Read(const Field& field)
{
    field.Read("bakedTexture", BakedTexture);
}

void Volume::Read(const Field& field)
{
    field.Read("weight", Weight);
}

RenderSettings& Lighting::Settings()
{
    return s_Settings;
}

LightmapSettings& Lighting::Lightmaps()
{
    return s_Lightmaps;
}

void Lighting::Publish()
{
    // A sun chosen in the settings wins while it runs, whatever its type or intensity.
    const Handle<Light> sun = s_Settings.sun && s_Settings.sun->IsRunning() ? s_Settings.sun : Light::Brightest();
    ShaderValues& globals = ShaderValues::Globals();
    globals.Set(k_AmbientColor, AmbientColor(s_Settings));
    // Points toward the light, against the way it shines: a sun shining along (0, -1, 0) gives (0,
    // 1, 0, 0).
    globals.Set(k_MainLightDirection, Vector4(sun ? -sun->GetTransform().Forward() : Normalized(k_TowardDaylight), 0));
    globals.Set(k_MainLightColor, sun ? sun->Properties.color * sun->Properties.intensity : k_DaylightColor);
}

void Lighting::Reset()
{
    // Running lights stay listed, as they leave through OnDisable.
    s_Settings = {};
    s_Lightmaps = {};
}

} // namespace Engine
