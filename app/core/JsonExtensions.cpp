/*
 * Reads typed members from JSON without letting a wrong kind throw. Each getter names its type to
 * Get, which finds the member through FindMember, tests it with Holds and converts it only if it
 * fits; otherwise the type's zero, false or empty value is returned.
 */
#include "app/core/JsonExtensions.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

namespace TqGame::AOT::JsonExtensions
{
namespace
{

using namespace Engine;

// Integers must also fit the range: 3000000000 is refused as a 32-bit value but accepted as a
// 64-bit one. The library keeps unsigned numbers apart, so they are tested first, as unsigned. The
// number 3 is no float here, while 3.0 is.
template <typename T>
bool Holds(const Json& node)
{
    if constexpr (std::same_as<T, bool>)
        return node.is_boolean();
    else if constexpr (std::same_as<T, std::string>)
        return node.is_string();
    else if constexpr (std::floating_point<T>)
        return node.is_number_float();
    else if (node.is_number_unsigned())
        return std::in_range<T>(node.get<std::uint64_t>());
    else
        return node.is_number_integer() && std::in_range<T>(node.get<std::int64_t>());
}

template <typename T>
T Get(const Json& data, const std::string& paramName, const std::string& kind)
{
    const Json* member = FindMember(data, paramName);
    if (member && Holds<T>(*member))
        return member->get<T>();
    // A missing member was already reported by FindMember, so just a wrong kind is logged here.
    if (member)
        Log::Warning("param is not type of " + kind);
    return T{};
}

} // namespace

const Json* FindMember(const Json& data, const std::string& paramName)
{
    if (const auto found = data.find(paramName); found != data.end())
        return &*found;
    // Null data stays silent. Other data that is no object, such as an array, finds nothing and is
    // warned about.
    if (!data.is_null())
        Log::Warning("param name : " + paramName + " not exist");
    return nullptr;
}

std::int32_t GetIntVal(const Json& data, const std::string& paramName)
{
    return Get<std::int32_t>(data, paramName, "int");
}

std::int64_t GetLongVal(const Json& data, const std::string& paramName)
{
    return Get<std::int64_t>(data, paramName, "long");
}

bool GetBoolVal(const Json& data, const std::string& paramName)
{
    return Get<bool>(data, paramName, "boolean");
}

float GetFloatVal(const Json& data, const std::string& paramName)
{
    return Get<float>(data, paramName, "float");
}

std::string GetStringVal(const Json& data, const std::string& paramName)
{
    return Get<std::string>(data, paramName, "string");
}

} // namespace TqGame::AOT::JsonExtensions
