#pragma once

#include "engine/assets/Field.h"
#include "engine/scene/SceneObject.h"

namespace Engine
{

/// Stored objects, from which any number of copies can be made. An object is JSON with the optional fields "name",
/// "id", "active", "tag", "layer", "position", "rotation", "scale", "components" and "children". A component has a
/// "type" and optionally "enabled"; the rest of its fields are its own, and are checked when a copy is made, since a
/// script module may bring the type later.
class StoredObjects : public Asset
{
public:
    [[nodiscard]] std::size_t ByteSize() const override;

protected:
    /// `objects` is one object or a list of them.
    StoredObjects(Type kind, const Field& objects);

private:
    friend class ObjectBuilder;

    void Release() override { m_Assets->clear(); }

    std::shared_ptr<const Document> m_File;
    const Json* m_Objects;
    std::string m_Path;
    std::shared_ptr<FieldAssets> m_Assets = std::make_shared<FieldAssets>(); ///< Shared by all the copies.
};

/// One stored object with its descendants.
class Template final : public StoredObjects
{
public:
    explicit Template(const Field& root);
    [[nodiscard]] static std::shared_ptr<Template> Read(const Field& root) { return std::make_shared<Template>(root); }

    /// A copy named "<name>(Clone)", awake when this returns. References between the stored objects lead to the
    /// copy's own. With `worldPositionStays` the stored pose is taken as a world pose instead of a local one.
    Handle<SceneObject> Instantiate(Handle<Transform> parent = nullptr, bool worldPositionStays = false) const;

    /// The same, at a world position and rotation that its components already see as they wake.
    Handle<SceneObject> Instantiate(Vector3 position, Quaternion rotation, Handle<Transform> parent = nullptr) const;

private:
    Handle<SceneObject> MakeCopy(Handle<Transform> parent, const Action<Transform&>& place) const;
};

/// A stored scene: { "name": ..., "objects": [...] }.
class SceneAsset final : public StoredObjects
{
public:
    explicit SceneAsset(const Field& root);
    [[nodiscard]] static std::shared_ptr<SceneAsset> Read(const Field& root)
    {
        return std::make_shared<SceneAsset>(root);
    }
};

namespace Detail
{
using ComponentFactory = Handle<Component> (*)(SceneObject&);
void RegisterComponent(const std::string& name, ComponentFactory add);
[[nodiscard]] ComponentFactory FindComponentFactory(const std::string& name);
[[nodiscard]] SceneObject* ReadObjectReference(const Field& field);
} // namespace Detail

/// Makes a component class available to scenes and templates under its short name. Put one beside the class's code:
///     const ComponentRegistration<Spinner> k_Spinner;
/// A later registration of a name replaces the earlier one.
template <std::derived_from<Component> T>
struct ComponentRegistration
{
    explicit ComponentRegistration(const std::string& name = TypeOf<T>().Name())
    {
        Detail::RegisterComponent(name,
                                  [](SceneObject& owner) -> Handle<Component> { return owner.AddComponent<T>(); });
    }
};

/// A reference is the "id" of an object in the same file; for a component, of the object that carries it.
template <typename T>
void ReadValue(const Field& field, Handle<T>& value)
{
    SceneObject* object = Detail::ReadObjectReference(field);
    if constexpr (std::same_as<T, SceneObject>)
    {
        value = object;
    }
    else
    {
        value = object ? object->GetComponent<T>() : nullptr;
        if (object && !value)
            field.Fail("that object has no " + TypeOf<T>().Name());
    }
}

} // namespace Engine
