#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace Engine
{

/// A C++ type as a value: cheap to copy, compare and hash, and the same in every module. Its names are dotted
/// ("TqGame.AOT.App") and are what keys, ids and log lines are made from. A default-made Type is "no type".
class Type
{
public:
    Type() = default;

    /// The most derived type of `object`. A type is known once TypeOf has been asked about it; for one that is not,
    /// the answer is "no type".
    template <typename T>
    [[nodiscard]] static Type OfObject(const T& object);

    /// With namespaces, enclosing classes and template arguments.
    [[nodiscard]] const std::string& FullName() const;

    /// The last identifier alone.
    [[nodiscard]] const std::string& Name() const;

    [[nodiscard]] const std::string& ToString() const { return FullName(); }
    [[nodiscard]] std::size_t Hash() const { return std::hash<const void*>{}(m_Record); }
    explicit operator bool() const { return m_Record != nullptr; }
    bool operator==(const Type&) const = default;

private:
    struct Record;
    struct Registry;

    template <typename T>
    friend Type TypeOf();

    explicit Type(const Record* record) : m_Record(record) {}
    static Type Register(const std::type_info& id, std::string_view spelling);
    static Type Find(const std::type_info& id);

    const Record* m_Record = nullptr;
};

namespace Detail
{

/// The template argument out of a signature that ends in "[with T = argument]" or "[T = argument]".
constexpr std::string_view TemplateArgument(std::string_view signature)
{
    const std::size_t begin = signature.find(" = ") + 3;
    return signature.substr(begin, signature.size() - begin - 1);
}

template <typename T>
constexpr const char* TypeSignature()
{
    return __PRETTY_FUNCTION__;
}

} // namespace Detail

template <typename T>
[[nodiscard]] Type TypeOf()
{
    using Bare = std::remove_cvref_t<T>;
    static const Type s_Type = Type::Register(typeid(Bare), Detail::TemplateArgument(Detail::TypeSignature<Bare>()));
    return s_Type;
}

template <typename T>
[[nodiscard]] const std::string& TypeName()
{
    return TypeOf<T>().FullName();
}

template <typename T>
Type Type::OfObject(const T& object)
{
    return typeid(object) == typeid(T) ? TypeOf<T>() : Find(typeid(object));
}

} // namespace Engine

template <>
struct std::hash<Engine::Type>
{
    std::size_t operator()(Engine::Type type) const { return type.Hash(); }
};
