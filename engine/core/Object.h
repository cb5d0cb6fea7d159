#pragma once

#include "engine/core/Type.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine
{

/// Names one engine object for the whole run: a slot is reused, but never with the same generation.
struct ObjectId
{
    std::uint32_t Slot = 0;
    std::uint32_t Generation = 0; ///< 0 names nothing.

    bool operator==(const ObjectId&) const = default;
};

/// Base of scene objects, components and assets. Each is listed in the object registry for as long as it is alive,
/// which is what lets a Handle tell. Main thread only.
class Object
{
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    [[nodiscard]] virtual const std::string& Name() const = 0;
    [[nodiscard]] ObjectId Id() const { return m_Id; }

    /// The concrete class.
    [[nodiscard]] Type Kind() const { return m_Kind; }

    /// Memory held on its behalf, on the device too.
    [[nodiscard]] virtual std::size_t ByteSize() const = 0;

    /// False once its destruction has completed. Only an asset that someone still shares outlasts that.
    [[nodiscard]] bool IsAlive() const { return Find(m_Id) != nullptr; }

    /// Destroys it at the end of this frame. Until then it stays alive and usable.
    void Destroy();

    /// Destroys it before returning. Callbacks that are running on it may finish: its memory lasts to the frame's end.
    virtual void DestroyNow() = 0;

    /// The live object with that id, or null.
    [[nodiscard]] static Object* Find(ObjectId id);

    /// Every live object. The pointers are good until the next destruction.
    [[nodiscard]] static std::vector<Object*> All();

    /// For the runtime: carries out the Destroy calls made so far, and those that they lead to.
    static void DestroyPending();

protected:
    explicit Object(Type kind);

    void SetKind(Type kind) { m_Kind = kind; }

    /// Leaves the registry, which turns every handle to it null.
    void Unregister();

private:
    ObjectId m_Id;
    Type m_Kind;
};

} // namespace Engine
