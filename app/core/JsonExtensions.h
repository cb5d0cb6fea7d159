#pragma once

#include "engine/assets/Field.h"

/// Typed members of a JSON object. A missing member, or one of another kind, is a warning and the type's default;
/// a null `data` is the default alone.
namespace TqGame::AOT::JsonExtensions
{

[[nodiscard]] std::int32_t GetIntVal(const Engine::Json& data, const std::string& paramName);
[[nodiscard]] std::int64_t GetLongVal(const Engine::Json& data, const std::string& paramName);
[[nodiscard]] bool GetBoolVal(const Engine::Json& data, const std::string& paramName);

/// Only for a number that is written with a decimal point or an exponent.
[[nodiscard]] float GetFloatVal(const Engine::Json& data, const std::string& paramName);
[[nodiscard]] std::string GetStringVal(const Engine::Json& data, const std::string& paramName);

/// Null, after the warning, when there is no such member.
[[nodiscard]] const Engine::Json* FindMember(const Engine::Json& data, const std::string& paramName);

template <typename T>
[[nodiscard]] T GetEnumVal(const Engine::Json& data, const std::string& key)
{
    return static_cast<T>(GetIntVal(data, key));
}

/// These two map through the JSON library's `from_json`, whose errors reach the caller. A caller includes the library.
template <typename T, std::same_as<Engine::Json> Node>
[[nodiscard]] T GetVal(const Node& data, const std::string& paramName)
{
    const Node* member = FindMember(data, paramName);
    return member ? member->template get<T>() : T{};
}

template <typename T, typename Node = Engine::Json>
[[nodiscard]] T GetVal(std::string_view str)
{
    return Node::parse(str).template get<T>();
}

} // namespace TqGame::AOT::JsonExtensions
