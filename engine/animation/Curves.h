#pragma once

#include "engine/math/Math.h"

#include <algorithm>
#include <vector>

namespace Engine
{

class Field;

/// A value over time: straight lines between keys, and level beyond the first and the last. Its JSON is a list of
/// { "time": ..., "value": ... }.
template <typename T>
class Curve
{
public:
    struct Key
    {
        float Time = 0;
        T Value{};
    };

    Curve() = default;
    Curve(std::initializer_list<Key> keys);

    /// By ascending time.
    [[nodiscard]] const std::vector<Key>& Keys() const { return m_Keys; }

    /// Both return where the key now is. A time that is no number is an ArgumentException.
    std::int32_t AddKey(const Key& key);
    std::int32_t MoveKey(std::int32_t index, const Key& key);

    /// Zero without keys.
    [[nodiscard]] T Evaluate(float time) const;

private:
    std::vector<Key> m_Keys;
};

using AnimationCurve = Curve<float>;
using Gradient = Curve<Color>;

void ReadValue(const Field& field, AnimationCurve& value);
void ReadValue(const Field& field, Gradient& value);

} // namespace Engine
