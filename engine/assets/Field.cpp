#include "engine/assets/Field.h"

#include "engine/assets/Resources.h"
#include "engine/core/Format.h"

#include <nlohmann/json.hpp>

#include <charconv>

namespace Engine
{
namespace
{

/// Content is read by recursion, so its depth must be bounded before that begins.
constexpr int k_MaxDepth = 128;

std::optional<Color> ParseHexColor(std::string_view text)
{
    if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9))
        return std::nullopt;

    Color32 color(255);
    for (glm::length_t channel = 0; 1 + 2 * channel < std::ssize(text); ++channel)
    {
        const char* digits = &text[1 + 2 * channel];
        if (std::from_chars(digits, digits + 2, color[channel], 16).ptr != digits + 2)
            return std::nullopt;
    }
    return ToColor(color);
}

} // namespace

Document::Document(std::string name, std::string_view text, std::shared_ptr<AssetSource> assets)
    : Name(std::move(name)), Assets(std::move(assets))
{
    const auto limitDepth = [this](int depth, Json::parse_event_t, const Json&) {
        if (depth > k_MaxDepth)
            throw InvalidDataException(Format("{0}: nested too deeply.", Name));
        return true;
    };
    try
    {
        Root = std::make_shared<Json>(Json::parse(text, limitDepth, true, true));
    }
    catch (const Json::exception& error)
    {
        throw InvalidDataException(Format("{0}: {1}", Name, error.what()));
    }
}

Field::Field(FieldContext& context, const Json& value, std::string path)
    : m_Context(&context), m_Value(&value), m_Path(std::move(path))
{
}

Field Field::operator[](std::string_view key) const
{
    const std::optional<Field> member = Find(key);
    if (!member)
        Member(key, *m_Value).Fail("the field is missing");
    return *member;
}

std::optional<Field> Field::Find(std::string_view key) const
{
    const auto found = AsObject().find(key);
    return found == m_Value->end() ? std::nullopt : std::optional(Member(key, *found));
}

std::vector<Field> Field::Items() const
{
    if (!IsList())
        Fail("expected a list");
    std::vector<Field> items;
    items.reserve(m_Value->size());
    for (const Json& item : *m_Value)
        items.emplace_back(*m_Context, item, m_Path + '[' + std::to_string(items.size()) + ']');
    return items;
}

std::vector<std::pair<std::string, Field>> Field::Members() const
{
    std::vector<std::pair<std::string, Field>> members;
    for (const auto& member : AsObject().items())
        members.emplace_back(member.key(), Member(member.key(), member.value()));
    return members;
}

bool Field::IsNull() const
{
    return m_Value->is_null();
}

bool Field::IsNumber() const
{
    return m_Value->is_number();
}

bool Field::IsText() const
{
    return m_Value->is_string();
}

bool Field::IsList() const
{
    return m_Value->is_array();
}

void Field::RejectUnread() const
{
    if (!m_Value->is_object())
        return;
    for (const auto& member : m_Value->items())
    {
        if (!m_Context->Visited.contains(&member.value()))
            Member(member.key(), member.value()).Fail("no such field");
    }
}

void Field::Fail(std::string_view problem) const
{
    throw InvalidDataException(
        Format("{0}: {1}: {2}.", m_Context->File->Name, m_Path.empty() ? "top level" : m_Path, problem));
}

const Json& Field::AsObject() const
{
    if (!m_Value->is_object())
        Fail("expected an object");
    return *m_Value;
}

Field Field::Member(std::string_view key, const Json& value) const
{
    m_Context->Visited.insert(&value);
    return {*m_Context, value, (m_Path.empty() ? m_Path : m_Path + '.') + std::string(key)};
}

void ReadValue(const Field& field, bool& value)
{
    if (!field.Value().is_boolean())
        field.Fail("expected true or false");
    field.Value().get_to(value);
}

void ReadValue(const Field& field, std::int64_t& value)
{
    const Json& json = field.Value();
    if (!json.is_number_integer())
        field.Fail("expected a whole number");
    if (json.is_number_unsigned() && !std::in_range<std::int64_t>(json.get<std::uint64_t>()))
        field.Fail("the number is out of range");
    json.get_to(value);
}

void ReadValue(const Field& field, double& value)
{
    if (!field.IsNumber())
        field.Fail("expected a number");
    field.Value().get_to(value);
}

void ReadValue(const Field& field, float& value)
{
    const auto wide = field.As<double>();
    if (std::isinf(static_cast<float>(wide)))
        field.Fail("the number is out of range");
    value = static_cast<float>(wide);
}

void ReadValue(const Field& field, std::string& value)
{
    if (!field.IsText())
        field.Fail("expected a text");
    field.Value().get_to(value);
}

void ReadValue(const Field& field, Color& value)
{
    if (!field.IsText())
        return ReadValue<4, float>(field, value);

    const std::optional<Color> color = ParseHexColor(field.As<std::string>());
    if (!color)
        field.Fail("expected a colour as #rrggbb or #rrggbbaa");
    value = *color;
}

void ReadValue(const Field& field, Quaternion& value)
{
    value = FromEuler(field.As<Vector3>());
}

std::shared_ptr<Asset> Detail::ReadAsset(const Field& field, LoadByPath load, ReadInline read)
{
    if (field.IsNull())
        return nullptr;

    std::shared_ptr<Asset>& asset = (*field.Context().Assets)[&field.Value()];
    if (asset && asset->IsAlive())
        return asset;

    if (read != nullptr && !field.IsText())
    {
        std::shared_ptr<Asset> inlined = read(field);
        field.RejectUnread();
        return asset = std::move(inlined);
    }

    const auto path = field.As<std::string>();
    try
    {
        const std::shared_ptr<AssetSource>& source = field.Context().File->Assets;
        return asset = load(source ? *source : Resources::Source(), path);
    }
    catch (const Exception& error)
    {
        field.Fail(Format("cannot load '{0}' ({1})", path, error.what()));
    }
}

} // namespace Engine
