#pragma once

#include "engine/core/Type.h"

#include <cstdint>

namespace TqGame::Collections
{

/// Base of objects that count as null once they are disposed: such an object is false, equals nullptr, and equals
/// any other disposed object.
class DisposeObject
{
public:
    virtual ~DisposeObject() = default;

    explicit operator bool() const { return !m_Disposed; }
    bool operator==(std::nullptr_t) const { return m_Disposed; }
    bool operator==(const DisposeObject& other) const { return Equals(&other); }

    [[nodiscard]] bool Equals(const DisposeObject* other) const
    {
        const bool otherIsDead = other == nullptr || other->m_Disposed;
        return m_Disposed || otherIsDead ? m_Disposed == otherIsDead : GetHashCode() == other->GetHashCode();
    }

    /// Two live objects are equal when this is. By default it is the object's identity.
    [[nodiscard]] virtual std::int32_t GetHashCode() const { return m_Identity; }

    [[nodiscard]] virtual std::string ToString() const
    {
        const Engine::Type type = Engine::Type::OfObject(*this);
        return type ? type.FullName() : Engine::TypeName<DisposeObject>();
    }

protected:
    DisposeObject() = default;
    DisposeObject(const DisposeObject&) = delete;
    DisposeObject& operator=(const DisposeObject&) = delete;

    void DisposeInternal() { m_Disposed = true; }

private:
    static inline std::uint32_t s_Made = 0;

    std::int32_t m_Identity = static_cast<std::int32_t>(++s_Made);
    bool m_Disposed = false;
};

} // namespace TqGame::Collections
