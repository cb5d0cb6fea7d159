#pragma once

#include "engine/core/Type.h"

#include <cstdint>
#include <string>
#include <vector>

namespace TqGame::Common
{

namespace Detail
{

template <typename T>
struct DeclaredBase
{
    using Type = void;
};

template <typename T>
    requires requires { typename T::BaseClass; }
struct DeclaredBase<T>
{
    using Type = typename T::BaseClass;
};

} // namespace Detail

/// The base that a class names with `using BaseClass = ...;`, or void. C++ cannot find a base by itself, and the
/// alias is inherited, so every class of such a family must name its own.
template <typename T>
using BaseOf = typename Detail::DeclaredBase<T>::Type;

/// What is known of a type at run time. Describe makes one.
struct TypeDescription
{
    std::string FullName;     ///< Without template arguments.
    std::string_view Keyword; ///< "int", "string" and so on, for the basic types.
    std::vector<const TypeDescription*> Arguments;
    const TypeDescription* Base = nullptr;
    bool Value = false; ///< Plain data that is copied, as opposed to an object with an identity.
    bool Enum = false;
    bool Primitive = false;
    bool Abstract = false;
    bool Sealed = false;
    bool Interface = false; ///< Abstract and without data.
    bool Generic = false;
    bool GenericDefinition = false;
    bool Nested = false; ///< Declared in a class, which it says with `using EnclosingClass = ...;`.
};

template <typename T>
[[nodiscard]] const TypeDescription* Describe();

namespace Detail
{

template <typename T>
inline constexpr std::string_view k_Keyword;
template <>
inline constexpr std::string_view k_Keyword<std::int32_t> = "int";
template <>
inline constexpr std::string_view k_Keyword<std::int16_t> = "short";
template <>
inline constexpr std::string_view k_Keyword<std::uint8_t> = "byte";
template <>
inline constexpr std::string_view k_Keyword<bool> = "bool";
template <>
inline constexpr std::string_view k_Keyword<std::int64_t> = "long";
template <>
inline constexpr std::string_view k_Keyword<float> = "float";
template <>
inline constexpr std::string_view k_Keyword<double> = "double";
template <>
inline constexpr std::string_view k_Keyword<long double> = "decimal";
template <>
inline constexpr std::string_view k_Keyword<std::string> = "string";

template <typename T>
struct TemplateArguments
{
    static std::vector<const TypeDescription*> List() { return {}; }
};

template <template <typename...> typename Generic, typename... Arguments>
struct TemplateArguments<Generic<Arguments...>>
{
    static std::vector<const TypeDescription*> List() { return {Describe<Arguments>()...}; }
};

template <template <typename...> typename Generic>
struct Definition
{
};

/// Fills in the name, and keeps only the arguments that `spelling` shows: defaulted ones such as allocators go.
[[nodiscard]] TypeDescription Named(TypeDescription type, const std::string& spelling);
[[nodiscard]] TypeDescription DefinitionNamed(const std::string& wrappedSpelling);

} // namespace Detail

template <typename T>
const TypeDescription* Describe()
{
    if constexpr (std::is_void_v<T>)
    {
        return nullptr;
    }
    else
    {
        constexpr bool isValue = std::is_trivially_copyable_v<T> && !std::is_pointer_v<T>;
        constexpr bool isBasic = !Detail::k_Keyword<T>.empty();
        constexpr bool isNested = requires { typename T::EnclosingClass; };
        static const TypeDescription s_Description = Detail::Named(
            {.Keyword = Detail::k_Keyword<T>,
             .Arguments = isBasic ? std::vector<const TypeDescription*>() : Detail::TemplateArguments<T>::List(),
             .Base = Describe<BaseOf<T>>(),
             .Value = isValue,
             .Enum = std::is_enum_v<T>,
             .Primitive = std::is_arithmetic_v<T>,
             .Abstract = std::is_abstract_v<T>,
             .Sealed = std::is_final_v<T> || !std::is_class_v<T>,
             .Interface = std::is_abstract_v<T> && sizeof(T) == sizeof(void*),
             .Nested = isNested},
            Engine::TypeName<T>());
        return &s_Description;
    }
}

/// A class template itself, without arguments.
template <template <typename...> typename Generic>
[[nodiscard]] const TypeDescription* Describe()
{
    static const TypeDescription s_Description =
        Detail::DefinitionNamed(Engine::TypeName<Detail::Definition<Generic>>());
    return &s_Description;
}

/// A null description is a NullReferenceException.
namespace TypeExtensions
{

[[nodiscard]] bool IsValueType(const TypeDescription* type);
[[nodiscard]] bool IsEnum(const TypeDescription* type);
[[nodiscard]] bool IsPrimitive(const TypeDescription* type);
[[nodiscard]] bool IsAbstract(const TypeDescription* type);
[[nodiscard]] bool IsSealed(const TypeDescription* type);
[[nodiscard]] bool IsInterface(const TypeDescription* type);
[[nodiscard]] bool IsClass(const TypeDescription* type);
[[nodiscard]] const TypeDescription* BaseType(const TypeDescription* type);
[[nodiscard]] bool IsGenericType(const TypeDescription* type);
[[nodiscard]] bool IsGenericTypeDefinition(const TypeDescription* type);
[[nodiscard]] bool IsNestedPublic(const TypeDescription* type);
[[nodiscard]] bool IsPublic(const TypeDescription* type);

/// Such as "std.map<string, std.vector<float>>".
[[nodiscard]] std::string GetFriendlyName(const TypeDescription* type);

} // namespace TypeExtensions
} // namespace TqGame::Common
