#pragma once

#include "foundation/utils/MathUtils.h"
#include "foundation/utils/SceneUtils.h"

#include <algorithm>

/// The general toolbox: clocks and containers here, scene objects and maths in the two headers above.
namespace TqGame::Utils
{

/// The system's tick count, which starts with the device and wraps at 32 bits.
[[nodiscard]] std::int32_t RealtimeSinceStartupMillisecond();
[[nodiscard]] float RealtimeSinceStartup();

/// The whole text when it has no dot.
[[nodiscard]] std::string GetLastStrAfterDot(std::string_view text);

namespace Detail
{

template <typename T>
bool IsNull(const T& value)
{
    if constexpr (requires { *value; })
        return !value;
    else
        return false;
}

} // namespace Detail

/// These two do nothing when the dictionary, the key or the value is null.
template <typename Map>
void AddOrReplace(Map* dict, const typename Map::key_type& key, const typename Map::mapped_type& val)
{
    if (dict && !Detail::IsNull(key) && !Detail::IsNull(val))
        dict->insert_or_assign(key, val);
}

template <typename Map>
void AddOrIngore(Map* dict, const typename Map::key_type& key, const typename Map::mapped_type& val)
{
    if (dict && !Detail::IsNull(key) && !Detail::IsNull(val))
        dict->try_emplace(key, val);
}

/// The default value when the dictionary is null or lacks the key.
template <typename Map>
[[nodiscard]] typename Map::mapped_type GetValue(const Map* dict, const typename Map::key_type& key)
{
    return dict && dict->contains(key) ? dict->at(key) : typename Map::mapped_type{};
}

/// Whether every element of `R` is in `L`.
template <typename List>
[[nodiscard]] bool IsListContains(const List* L, const List* R)
{
    if (L == R || !L || !R)
        return L == R;
    return std::ranges::all_of(*R, [&](const auto& item) { return std::ranges::find(*L, item) != L->end(); });
}

/// The same, for lists of equal length. Repeats are not counted.
template <typename List>
[[nodiscard]] bool IsListSame(const List* L, const List* R)
{
    return (!L || !R || L->size() == R->size()) && IsListContains(L, R);
}

} // namespace TqGame::Utils
