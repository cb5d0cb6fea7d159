#pragma once

#include "engine/graphics/GpuBuffer.h"
#include "engine/graphics/Texture.h"

#include <variant>

namespace Engine
{

/// The name of a shader input, interned. Making one hashes the name, so per-frame code keeps its ids as constants.
class PropertyId
{
public:
    PropertyId(std::string_view name);
    PropertyId(const char* name) : PropertyId(std::string_view(name)) {}
    PropertyId(const std::string& name) : PropertyId(std::string_view(name)) {}

    [[nodiscard]] const std::string& Name() const { return *m_Name; }
    bool operator==(const PropertyId&) const = default;

private:
    const std::string* m_Name;
};

/// Shader inputs by name: a material's, one draw's, or the global ones. Setting one again allocates nothing.
class ShaderValues
{
public:
    /// A Vector4 also feeds a vec2 or vec3, and either kind of number a float, int, uint or bool. Bytes are the
    /// packed elements of an array, or the content of a uniform block. A buffer feeds the block of its name.
    using Value = std::variant<float, std::int32_t, Vector4, Matrix4x4, std::shared_ptr<Texture>,
                               std::shared_ptr<GpuBuffer>, Bytes>;

    /// What every shader sees unless its material or its draw says otherwise.
    [[nodiscard]] static ShaderValues& Globals();

    void Set(PropertyId id, Value value);
    void SetArray(PropertyId id, std::span<const std::byte> elements);
    [[nodiscard]] const Value* Find(PropertyId id) const;

    /// Nothing when it is unset or of another kind.
    template <typename T>
    [[nodiscard]] std::optional<T> Get(PropertyId id) const
    {
        const T* value = std::get_if<T>(Find(id));
        return value ? std::optional(*value) : std::nullopt;
    }

    void Remove(PropertyId id)
    {
        std::erase_if(m_Values, [id](const Entry& entry) { return entry.first == id; });
    }
    void Clear() { m_Values.clear(); }
    [[nodiscard]] std::size_t ByteSize() const { return m_Values.capacity() * sizeof(Entry); }

private:
    using Entry = std::pair<PropertyId, Value>;

    std::vector<Entry> m_Values; ///< A handful, so a search beats a hash.
};

} // namespace Engine
