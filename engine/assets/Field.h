#pragma once

#include "engine/assets/AssetSource.h"
#include "engine/core/Enum.h"
#include "engine/math/Math.h"

#include <nlohmann/json_fwd.hpp>

#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace Engine
{

using Json = nlohmann::json;

/// A parsed JSON content file, and the source that the paths in it are loaded from.
struct Document
{
    /// Text that is not JSON is an InvalidDataException naming the file. Comments are allowed.
    Document(std::string name, std::string_view text, std::shared_ptr<AssetSource> assets = nullptr);

    std::string Name;
    std::shared_ptr<const Json> Root;
    std::shared_ptr<AssetSource> Assets;
};

/// The assets that a document's fields have led to, so that reading a field again gives the same one.
using FieldAssets = std::unordered_map<const Json*, std::shared_ptr<Asset>>;

/// One reading of a document.
struct FieldContext
{
    explicit FieldContext(std::shared_ptr<const Document> file) : File(std::move(file)) {}

    std::shared_ptr<const Document> File;
    std::shared_ptr<FieldAssets> Assets = std::make_shared<FieldAssets>();
    Delegate<Object*(const std::string& id)> FindObject; ///< Set while a scene or template is being instantiated.
    std::unordered_set<const Json*> Visited;
};

/// A value in a content file, for reading into typed members. Whatever is wrong with it is an InvalidDataException
/// that names the file and the field.
///
/// It reads numbers, truth values, text, enumerations (by name), vectors, rotations (Euler degrees), colours (also
/// "#rrggbb[aa]"), lists, optionals, assets (a path, or the asset inline), handles (an object's "id"), any class with
/// a method `void Read(const Field&)`, and whatever else has a ReadValue overload.
class Field
{
public:
    /// The whole document.
    explicit Field(FieldContext& context) : Field(context, *context.File->Root, {}) {}
    Field(FieldContext& context, const Json& value, std::string path);

    template <typename T>
    [[nodiscard]] T As() const
    {
        T value{};
        ReadValue(*this, value);
        return value;
    }

    /// Reads the member `key` if there is one; otherwise `value` keeps its default.
    template <typename T>
    bool Read(std::string_view key, T& value) const
    {
        const std::optional<Field> member = Find(key);
        if (member)
            ReadValue(*member, value);
        return member.has_value();
    }

    template <typename T>
    [[nodiscard]] T ValueOr(std::string_view key, T fallback) const
    {
        Read(key, fallback);
        return fallback;
    }

    /// A member that must be there.
    [[nodiscard]] Field operator[](std::string_view key) const;
    [[nodiscard]] std::optional<Field> Find(std::string_view key) const;
    [[nodiscard]] std::vector<Field> Items() const;
    [[nodiscard]] std::vector<std::pair<std::string, Field>> Members() const;

    [[nodiscard]] bool IsNull() const;
    [[nodiscard]] bool IsNumber() const;
    [[nodiscard]] bool IsText() const;
    [[nodiscard]] bool IsList() const;

    /// Fails for a member that nobody has asked for, which is nearly always a misspelt one.
    void RejectUnread() const;
    [[noreturn]] void Fail(std::string_view problem) const;

    [[nodiscard]] const Json& Value() const { return *m_Value; }
    [[nodiscard]] const std::string& Path() const { return m_Path; }
    [[nodiscard]] FieldContext& Context() const { return *m_Context; }

private:
    [[nodiscard]] const Json& AsObject() const;
    [[nodiscard]] Field Member(std::string_view key, const Json& value) const;

    FieldContext* m_Context;
    const Json* m_Value;
    std::string m_Path;
};

void ReadValue(const Field& field, bool& value);
void ReadValue(const Field& field, std::int64_t& value);
void ReadValue(const Field& field, double& value);
void ReadValue(const Field& field, float& value);
void ReadValue(const Field& field, std::string& value);
void ReadValue(const Field& field, Color& value);
void ReadValue(const Field& field, Quaternion& value);

template <std::integral T>
void ReadValue(const Field& field, T& value)
{
    const auto wide = field.As<std::int64_t>();
    if (!std::in_range<T>(wide))
        field.Fail("the number is out of range");
    value = static_cast<T>(wide);
}

template <typename E>
    requires std::is_enum_v<E>
void ReadValue(const Field& field, E& value)
{
    const std::optional<E> parsed = ParseEnum<E>(field.As<std::string>());
    if (!parsed)
        field.Fail("no such member of " + TypeOf<E>().Name());
    value = *parsed;
}

template <glm::length_t Size, typename T>
void ReadValue(const Field& field, glm::vec<Size, T>& value)
{
    const std::vector<Field> items = field.Items();
    if (items.size() != Size)
        field.Fail("expected " + std::to_string(Size) + " numbers");
    for (glm::length_t i = 0; i < Size; ++i)
        ReadValue(items[i], value[i]);
}

template <typename T>
void ReadValue(const Field& field, std::vector<T>& values)
{
    values.clear();
    for (const Field& item : field.Items())
        values.push_back(item.As<T>());
}

template <typename T>
void ReadValue(const Field& field, std::optional<T>& value)
{
    value = field.IsNull() ? std::nullopt : std::optional(field.As<T>());
}

template <typename T>
    requires requires(T& value, const Field& field) { value.Read(field); }
void ReadValue(const Field& field, T& value)
{
    value.Read(field);
    field.RejectUnread();
}

namespace Detail
{
using LoadByPath = std::shared_ptr<Asset> (*)(AssetSource&, const std::string&);
using ReadInline = std::shared_ptr<Asset> (*)(const Field&);
std::shared_ptr<Asset> ReadAsset(const Field& field, LoadByPath load, ReadInline read);
} // namespace Detail

template <std::derived_from<Asset> T>
void ReadValue(const Field& field, std::shared_ptr<T>& value)
{
    Detail::ReadInline read = nullptr;
    if constexpr (requires { T::Read(field); })
        read = [](const Field& inlined) -> std::shared_ptr<Asset> { return T::Read(inlined); };
    const Detail::LoadByPath load = [](AssetSource& source, const std::string& path) -> std::shared_ptr<Asset> {
        return source.Load<T>(path);
    };
    value = std::dynamic_pointer_cast<T>(Detail::ReadAsset(field, load, read));
}

} // namespace Engine
