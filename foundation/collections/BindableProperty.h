#pragma once

#include "engine/core/Delegate.h"

#include <utility>

namespace TqGame::Collections
{

/// A value that tells one observer when it changes.
template <typename T>
class BindableProperty
{
public:
    [[nodiscard]] const T& Value() const { return m_Value; }

    void SetValue(T value)
    {
        const bool bothNaN = value != value && m_Value != m_Value; // NOLINT(misc-redundant-expression): NaN test
        if (value == m_Value || bothNaN)
            return;
        const T old = std::exchange(m_Value, value);
        if (OnValueChanged)
            OnValueChanged(old, value);
    }

    /// Gets the old value and the new one, which is already stored.
    Engine::Action<const T&, const T&> OnValueChanged;

private:
    T m_Value{};
};

} // namespace TqGame::Collections
