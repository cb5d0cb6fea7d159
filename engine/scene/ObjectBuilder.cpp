/*
 * Turns stored object descriptions into live scene objects. Build first creates the objects and
 * components asleep, noting ids in m_ById and components with their fields in m_Components. It
 * then reads the component fields, with FindObject resolving ids against the finished map. Wake is
 * a separate last call, so a caller can still rename or place the copy in between.
 */
#include "engine/scene/ObjectBuilder.h"

namespace Engine
{
namespace
{

// The typed form of one object's fields, where the defaults below stand for absent ones.
// Constructing it is also the check, since names that nothing has read are refused at the end.
struct StoredObject
{
    explicit StoredObject(const Field& field)
    {
        field.Read("name", Name);
        field.Read("id", Id);
        field.Read("tag", Tag);
        field.Read("active", Active);
        field.Read("position", Position);
        field.Read("rotation", Rotation);
        field.Read("scale", Scale);
        if (field.Read("layer", Layer) && Layer >= 32)
            field["layer"].Fail("a layer runs from 0 to 31");
        if (const auto components = field.Find("components"))
            Components = components->Items();
        if (const auto children = field.Find("children"))
            Children = children->Items();
        field.RejectUnread();
    }

    std::string Name;
    std::string Id;
    std::string Tag;
    std::uint8_t Layer = 0;
    bool Active = true;
    Vector3 Position{0};
    Quaternion Rotation = k_IdentityRotation;
    Vector3 Scale{1};
    std::vector<Field> Components;
    std::vector<Field> Children;
};

} // namespace

ObjectBuilder::ObjectBuilder(const StoredObjects& stored, Scene& scene)
    : m_Context(stored.m_File), m_Objects(m_Context, *stored.m_Objects, stored.m_Path), m_Scene(scene)
{
    m_Context.Assets = stored.m_Assets;
    // The callback holds this builder's address, so the builder must stay where it is while fields
    // are read.
    m_Context.FindObject = {this, &ObjectBuilder::FindObject};
}

void ObjectBuilder::Validate(const Field& object)
{
    const StoredObject stored(object);
    for (const Field& component : stored.Components)
        std::ignore = component["type"].As<std::string>();
    for (const Field& child : stored.Children)
        Validate(child);
}

const std::vector<Handle<SceneObject>>& ObjectBuilder::Build(SceneObject* parent)
{
    try
    {
        for (const Field& object : m_Objects.IsList() ? m_Objects.Items() : std::vector{m_Objects})
            CreateObject(object, parent, true);

        // Starts only when the last object exists, so a reference may name an id that comes later
        // in the file.
        for (const auto& [component, field] : m_Components)
        {
            component->SetEnabled(field.ValueOr("enabled", true));
            component->Read(field);
            field.RejectUnread();
        }
    }
    catch (...)
    {
        // Destroying the top-level objects takes their descendants along.
        for (const Handle<SceneObject> object : m_TopLevel)
            object->DestroyNow();
        throw;
    }
    return m_TopLevel;
}

void ObjectBuilder::Wake()
{
    SceneObject::Announce(m_TopLevel);
}

void ObjectBuilder::CreateObject(const Field& field, SceneObject* parent, bool isTopLevel)
{
    const StoredObject stored(field);
    SceneObject& object = SceneObject::CreateAsleep(stored.Name, parent, m_Scene);
    // Recorded before the id check and the components, which can fail, so that Build's cleanup
    // reaches it. A child goes with its parent.
    if (isTopLevel)
        m_TopLevel.emplace_back(object);
    if (!stored.Id.empty() && !m_ById.emplace(stored.Id, object).second)
        field["id"].Fail("another object has this id");

    object.m_ActiveSelf = stored.Active;
    object.SetTag(stored.Tag);
    object.SetLayer(stored.Layer);
    object.GetTransform().SetLocalPosition(stored.Position);
    object.GetTransform().SetLocalRotation(stored.Rotation);
    object.GetTransform().SetLocalScale(stored.Scale);

    for (const Field& component : stored.Components)
    {
        const Field type = component["type"];
        const Detail::ComponentFactory add = Detail::FindComponentFactory(type.As<std::string>());
        if (add == nullptr)
            type.Fail("no component type is registered as '" + type.As<std::string>() + "'");
        m_Components.emplace_back(add(object), component);
    }
    for (const Field& child : stored.Children)
        CreateObject(child, &object, false);
}

// Null for an unknown id, which ReadObjectReference turns into a failure.
Object* ObjectBuilder::FindObject(const std::string& id) const
{
    const auto found = m_ById.find(id);
    return found == m_ById.end() ? nullptr : found->second.Get();
}

} // namespace Engine
