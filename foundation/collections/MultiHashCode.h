#pragma once

#include "engine/core/Exception.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>

namespace TqGame::Collections
{

/// One pooled hash key for several objects, in order. Main thread only.
class MultiHashCode
{
public:
    /// An object's hash code is its GetHashCode, or else its std::hash. A null pointer is an error.
    template <typename... Objects>
    [[nodiscard]] static std::shared_ptr<MultiHashCode> Create(const Objects&... objs)
    {
        return FromHashCodes(std::array<std::int32_t, sizeof...(Objects)>{HashCodeOf(objs)...});
    }

    /// It may be handed out again with another hash, so its holders drop it.
    static void Recycle(std::shared_ptr<MultiHashCode> element);

    [[nodiscard]] static bool Compare(const MultiHashCode& x, const MultiHashCode& y) { return x == y; }

    [[nodiscard]] std::int32_t GetHashCode() const { return m_HashCode; }
    [[nodiscard]] std::string ToString() const;
    bool operator==(const MultiHashCode&) const = default;

    template <typename T>
    [[nodiscard]] bool Equals(const T& obj) const
    {
        return m_HashCode == HashCodeOf(obj);
    }

private:
    template <typename T>
    static std::int32_t HashCodeOf(const T& object)
    {
        if constexpr (requires { object.GetHashCode(); })
            return object.GetHashCode();
        else if constexpr (requires { object->GetHashCode(); })
            return Engine::Deref(object).GetHashCode();
        else if constexpr (std::is_array_v<T>)
            return HashCodeOf(std::string_view(object));
        else
        {
            if constexpr (requires { *object; })
                std::ignore = &Engine::Deref(object);
            return static_cast<std::int32_t>(std::hash<T>{}(object));
        }
    }

    static std::shared_ptr<MultiHashCode> FromHashCodes(std::span<const std::int32_t> codes);

    std::int32_t m_HashCode = 0;
};

} // namespace TqGame::Collections

template <>
struct std::hash<TqGame::Collections::MultiHashCode>
{
    std::size_t operator()(const TqGame::Collections::MultiHashCode& code) const { return code.GetHashCode(); }
};
