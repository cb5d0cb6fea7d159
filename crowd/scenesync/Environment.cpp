/*
 * Captures the scene's render settings and lights, applies them back, blends two recordings and
 * converts them to and from JSON. Record and Apply copy whole property sets between the live
 * objects and the data. Both Lerp methods go through Blend, which handles the listed fields by
 * type, and the light version then replaces what needs other treatment. ToJson writes the same
 * keys that the Read methods look up, so the two sides have to change together.
 */
#include "crowd/scenesync/Environment.h"

#include "engine/assets/Field.h"
#include "engine/scene/Transform.h"

#include <glm/gtc/type_ptr.hpp>
#include <nlohmann/json.hpp>

namespace Brn::Sync
{

using namespace Engine;

namespace
{

// Exactly at this point the render settings still hold the starting side, as they test with >,
// while lights have already switched, as they test with >=.
constexpr float k_SwitchPoint = 0.5f;
constexpr int k_Indent = 4;

/// Blends each member of a record by its type.
template <typename Record>
Record Blend(const Record& from, const Record& to, float numberShare, bool switched)
{
    // Starts as a full copy of one side, so fields of types not mixed below, such as flags and
    // references, change over in one step.
    Record result = switched ? to : from;
    const auto mix = [&](float a, float b) { return a + (b - a) * numberShare; };
    Record::ForEachField([&]<typename T, typename Owner>(std::string_view, T Owner::* member) {
        // Integers are mixed as floats and then truncated: from 1 to 4 at 0.9 gives 3.7, stored as
        // 3.
        if constexpr (std::same_as<T, float>)
            result.*member = mix(from.*member, to.*member);
        else if constexpr (std::same_as<T, std::int32_t>)
            result.*member = TruncateToInt(mix(static_cast<float>(from.*member), static_cast<float>(to.*member)));
        else if constexpr (std::same_as<T, Vector4>)
            result.*member = Lerp(from.*member, to.*member, numberShare);
    });
    return result;
}

/// Writes values the way that Field reads them.
struct Writer
{
    template <typename T>
    Json operator()(const T& value) const
    {
        // The order of the tests matters: enums become names, vector types number arrays, types
        // with a Read method nested objects, and the rest goes to Json directly.
        if constexpr (std::is_enum_v<T>)
        {
            return EnumName(value);
        }
        else if constexpr (requires { T::length(); })
        {
            const float* numbers = glm::value_ptr(value);
            // The element count comes from the size, so a Vector3 gives 12 / 4 = 3 numbers.
            return std::vector(numbers, numbers + sizeof value / sizeof *numbers);
        }
        else if constexpr (requires { &T::Read; })
        {
            Json record;
            T::ForEachField([&](const char* name, auto member) { record[name] = (*this)(value.*member); });
            return record;
        }
        else
        {
            return value;
        }
    }

    template <typename T>
    Json operator()(const std::shared_ptr<T>& shared) const
    {
        // Assets are written as the path that PathOf returns, other shared objects by value, and a
        // null pointer as JSON null.
        if constexpr (std::derived_from<T, Asset>)
            return shared ? Json(PathOf(*shared)) : Json();
        else
            return shared ? Json(*shared) : Json();
    }

    Json operator()(Handle<Light> light) const { return light ? Json(light->Name()) : Json(); }

    // Held by reference, so a Writer must not outlive the function it was given.
    const EnvironmentDataLerpAsset::PathOf& PathOf;
};

} // namespace

void SceneRenderSettingData::Record()
{
    static_cast<RenderSettings&>(*this) = Lighting::Settings();
}

void SceneRenderSettingData::Apply() const
{
    Lighting::Settings() = *this;
}

SceneRenderSettingData SceneRenderSettingData::Lerp(const SceneRenderSettingData& other, float progress) const
{
    return Blend(*this, other, progress, progress > k_SwitchPoint);
}

void LightRecordData::Record(Handle<Light> light)
{
    // A missing light leaves the record as it was.
    if (!light)
        return;
    position = light->GetTransform().Position();
    rotation = light->GetTransform().Rotation();
    static_cast<LightProperties&>(*this) = light->Properties;
}

void LightRecordData::Apply(Handle<Light> light) const
{
    if (!light)
        return;
    light->GetTransform().SetPosition(position);
    light->GetTransform().SetRotation(rotation);
    // Copies just the LightProperties part; the pose was applied through the transform above.
    light->Properties = *this;
}

LightRecordData LightRecordData::Lerp(const LightRecordData& other, float progress) const
{
    const bool switched = progress >= k_SwitchPoint;
    LightRecordData result = Blend(*this, other, Clamp01(progress), switched);
    // Masks are sets of bits, so mixing them as numbers would pick layers that neither side has:
    // halfway between 1 and 4 is 2.
    result.cullingMask = (switched ? other : *this).cullingMask;
    result.renderingLayerMask = (switched ? other : *this).renderingLayerMask;
    result.position = Engine::Lerp(position, other.position, progress);

    // A quaternion and its negative are the same rotation. Flipping the sign when the dot product
    // is negative makes the blend take the shorter way round.
    const Quaternion nearer = glm::dot(rotation, other.rotation) < 0 ? -other.rotation : other.rotation;
    // glm::lerp requires a factor from 0 to 1, hence the clamp, and its result is not of unit
    // length until normalized.
    result.rotation = glm::normalize(glm::lerp(rotation, nearer, Clamp01(progress)));
    return result;
}

void LightRecordData::Read(const Field& field)
{
    field.Read("position", position);
    field.Read("rotation", rotation);
    LightProperties::Read(field);
}

std::shared_ptr<EnvironmentDataLerpAsset> EnvironmentDataLerpAsset::Read(const Field& field)
{
    auto asset = std::make_shared<EnvironmentDataLerpAsset>();
    field.Read("RenderSettingData", asset->RenderSettingData);
    field.Read("LightRecordDataArray", asset->LightRecordDataArray);
    return asset;
}

std::string EnvironmentDataLerpAsset::ToJson(const PathOf& pathOf) const
{
    const Writer write{pathOf};
    Json lights = Json::array();
    for (const LightRecordData& light : LightRecordDataArray)
    {
        Json& record = lights.emplace_back(write(light));
        // The pose is not among the listed light properties, so it is added by hand. The rotation
        // goes out as Euler angles instead of four quaternion components.
        record["position"] = write(light.position);
        record["rotation"] = write(ToEuler(light.rotation));
    }
    return Json{{"RenderSettingData", write(RenderSettingData)}, {"LightRecordDataArray", lights}}.dump(k_Indent);
}

std::size_t EnvironmentDataLerpAsset::ByteSize() const
{
    // Counts this object and its light records, but not what their shared pointers refer to.
    return sizeof *this + std::span(LightRecordDataArray).size_bytes();
}

} // namespace Brn::Sync
