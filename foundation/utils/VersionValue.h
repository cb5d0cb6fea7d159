#pragma once

#include "engine/core/Delegate.h"
#include "engine/core/Time.h"

namespace TqGame
{

/// A value that is worked out at most once per version, by default once per frame. It begins at version 0 with the
/// default value, so at that version it is not worked out at all.
template <typename T>
class VersionValue
{
public:
    /// The version function is shared: it replaces that of every VersionValue of the same `T`.
    VersionValue(Engine::Delegate<std::int32_t()> versionMethos, Engine::Delegate<T()> valueMethod)
        : GetValueMethod(std::move(valueMethod))
    {
        GetVersionMethod = std::move(versionMethos);
    }

    [[nodiscard]] static std::int32_t CurrentVersion()
    {
        return GetVersionMethod ? GetVersionMethod() : Engine::Time::FrameCount();
    }

    [[nodiscard]] T Value()
    {
        if (const std::int32_t version = CurrentVersion(); version != mVersion)
        {
            mValue = GetValueMethod();
            mVersion = version;
        }
        return mValue;
    }

    void ResetVersion() { mVersion = -1; }

private:
    static inline Engine::Delegate<std::int32_t()> GetVersionMethod;

    T mValue{};
    std::int32_t mVersion = 0;
    Engine::Delegate<T()> GetValueMethod;
};

} // namespace TqGame
