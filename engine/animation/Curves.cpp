#include "engine/animation/Curves.h"

#include "engine/assets/Field.h"

namespace Engine
{
namespace
{

void CheckTime(float time)
{
    if (std::isnan(time))
        throw ArgumentException("A key's time must be a number.");
}

template <typename T>
Curve<T> ReadKeys(const Field& field)
{
    Curve<T> curve;
    for (const Field& key : field.Items())
    {
        curve.AddKey({key["time"].As<float>(), key["value"].As<T>()});
        key.RejectUnread();
    }
    return curve;
}

} // namespace

template <typename T>
Curve<T>::Curve(std::initializer_list<Key> keys)
{
    for (const Key& key : keys)
        AddKey(key);
}

template <typename T>
std::int32_t Curve<T>::AddKey(const Key& key)
{
    CheckTime(key.Time);
    const auto added = m_Keys.insert(std::ranges::upper_bound(m_Keys, key.Time, {}, &Key::Time), key);
    return static_cast<std::int32_t>(added - m_Keys.begin());
}

template <typename T>
std::int32_t Curve<T>::MoveKey(std::int32_t index, const Key& key)
{
    CheckTime(key.Time);
    const Key moved = key; // it may be one of ours
    m_Keys.erase(m_Keys.begin() + CheckIndex(index, m_Keys.size()));
    return AddKey(moved);
}

template <typename T>
T Curve<T>::Evaluate(float time) const
{
    const auto next = std::ranges::upper_bound(m_Keys, time, {}, &Key::Time);
    if (next == m_Keys.begin())
        return m_Keys.empty() ? T{} : next->Value;
    const Key& previous = next[-1];
    if (next == m_Keys.end())
        return previous.Value;
    return Lerp(previous.Value, next->Value, (time - previous.Time) / (next->Time - previous.Time));
}

template class Curve<float>;
template class Curve<Color>;

void ReadValue(const Field& field, AnimationCurve& value)
{
    value = ReadKeys<float>(field);
}

void ReadValue(const Field& field, Gradient& value)
{
    value = ReadKeys<Color>(field);
}

} // namespace Engine
