/*
 * Keeps stored objects as parsed JSON and makes live copies of them through ObjectBuilder. The
 * structure is validated when an asset is constructed, while component types are looked up in the
 * factory table only when a copy is built.
 */
#include "engine/scene/Template.h"

#include "engine/core/Text.h"
#include "engine/scene/ObjectBuilder.h"
#include "engine/scene/Scene.h"

#include <nlohmann/json.hpp>

namespace Engine
{
namespace
{

// A local static is created on first use, so registrations that run during static initialisation
// find it whatever their order.
StringMap<Detail::ComponentFactory>& Factories()
{
    static StringMap<Detail::ComponentFactory> s_Factories;
    return s_Factories;
}

} // namespace

// m_Objects points into the document, which m_File keeps alive.
StoredObjects::StoredObjects(Type kind, const Field& objects)
    : Asset(kind), m_File(objects.Context().File), m_Objects(&objects.Value()), m_Path(objects.Path())
{
}

// The length of the JSON text, serialised anew on each call.
std::size_t StoredObjects::ByteSize() const
{
    return m_Objects->dump().size();
}

Template::Template(const Field& root) : StoredObjects(TypeOf<Template>(), root)
{
    ObjectBuilder::Validate(root);
    SetName(root.ValueOr<std::string>("name", ""));
}

Handle<SceneObject> Template::Instantiate(Handle<Transform> parent, bool worldPositionStays) const
{
    return MakeCopy(parent, [&](Transform& copy) {
        if (!worldPositionStays || !parent)
            return;
        // The stored local values are reapplied as world values. With an unrotated parent at x = 2
        // and scale 1, a stored x of 5 becomes a local 3. A parent scale with a zero axis cannot
        // be divided out, so the stored scale then stays.
        copy.SetPosition(copy.LocalPosition());
        copy.SetRotation(copy.LocalRotation());
        if (const Vector3 scale = parent->WorldScale(); scale.x * scale.y * scale.z != 0)
            copy.SetLocalScale(copy.LocalScale() / scale);
    });
}

Handle<SceneObject> Template::Instantiate(Vector3 position, Quaternion rotation, Handle<Transform> parent) const
{
    return MakeCopy(parent, [&](Transform& copy) {
        copy.SetPosition(position);
        copy.SetRotation(rotation);
    });
}

Handle<SceneObject> Template::MakeCopy(Handle<Transform> parent, const Action<Transform&>& place) const
{
    ObjectBuilder builder(*this, *Scene::Active());
    const Handle<SceneObject> copy = builder.Build(parent ? &parent->Owner() : nullptr).front();
    copy->SetName(Name() + "(Clone)");
    // Placed before Wake, so the components wake at the final pose.
    place(copy->GetTransform());
    builder.Wake();
    return copy;
}

SceneAsset::SceneAsset(const Field& root) : StoredObjects(TypeOf<SceneAsset>(), root["objects"])
{
    for (const Field& object : root["objects"].Items())
        ObjectBuilder::Validate(object);
    SetName(root.ValueOr<std::string>("name", ""));
}

void Detail::RegisterComponent(const std::string& name, ComponentFactory add)
{
    Factories()[name] = add;
}

Detail::ComponentFactory Detail::FindComponentFactory(const std::string& name)
{
    const auto found = Factories().find(name);
    return found == Factories().end() ? nullptr : found->second;
}

// A JSON null is a valid empty reference. An unknown id fails, as does a context without a
// FindObject callback.
SceneObject* Detail::ReadObjectReference(const Field& field)
{
    if (field.IsNull())
        return nullptr;
    const auto id = field.As<std::string>();
    const auto& find = field.Context().FindObject;
    auto* object = find ? dynamic_cast<SceneObject*>(find(id)) : nullptr;
    if (object == nullptr)
        field.Fail("no object has the id '" + id + "'");
    return object;
}

} // namespace Engine
