/*
 * Maintains the tree of objects below each scene and tells components about changes to it.
 * Creating, moving, activating and destroying follow one pattern: the tree and the flags are
 * brought up to date first, and then CallComponents runs the callbacks. Since a callback may
 * destroy objects, code that goes on afterwards works with handles or checks IsAlive again.
 * Destroyed objects pass to Scene::Bury, so their memory outlasts the callbacks still running on
 * them.
 */
#include "engine/scene/SceneObject.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace Engine
{
namespace
{

constexpr std::size_t k_LayerCount = 32;

/// Components that are about to be called. Nested notifications stack their own above those of the outer one.
std::vector<Handle<Component>> s_Notified;

// Depth first: an object, then what is below it, then its next sibling. An inactive object hides
// its whole subtree. The match returns a pointer rather than a bool because it may answer with a
// descendant, as the path search in Find does.
template <typename Match>
SceneObject* FindActive(const SceneObject::List& objects, const Match& match)
{
    for (const auto& object : objects)
    {
        if (!object->ActiveInHierarchy())
            continue;
        if (SceneObject* found = match(*object))
            return found;
        if (SceneObject* found = FindActive(object->Children(), match))
            return found;
    }
    return nullptr;
}

template <typename Search>
SceneObject* SearchScenes(const Search& search)
{
    for (const Handle<Scene> scene : Scene::All())
    {
        if (SceneObject* found = search(scene->Roots()))
            return found;
    }
    return nullptr;
}

} // namespace

// Visits a parent before its children, which UpdateActiveFlags relies on. The visit must not
// change the tree, since the loop runs over the live list.
template <typename Visit>
void SceneObject::ForEachObject(const Visit& visit)
{
    visit(*this);
    for (const auto& child : m_Children)
        child->ForEachObject(visit);
}

/// Calls back the components that exist now and still do when their turn comes.
template <typename Callback>
void SceneObject::CallComponents(bool withDescendants, const Callback& callback) const
{
    // Where this call's share of the stack begins. If an outer call has stacked 5 components, a
    // nested one that adds 3 uses indices 5 to 7 and cuts the stack back to 5, leaving the outer
    // entries in place.
    const std::size_t first = s_Notified.size();
    if (withDescendants)
        ForEachComponent(true, [](Component& component) { s_Notified.emplace_back(component); });
    else
        std::ranges::transform(m_Components, std::back_inserter(s_Notified), &std::unique_ptr<Component>::get);

    // By index, because a nested call may grow the vector and move its storage.
    for (std::size_t i = first; i < s_Notified.size(); ++i)
    {
        if (Component* component = s_Notified[i].Get())
            callback(*component);
    }
    s_Notified.resize(first);
}

SceneObject::SceneObject(std::string name, SceneObject* parent, Scene& scene)
    : Object(TypeOf<SceneObject>()),
      m_Name(std::move(name)),
      m_Scene(parent ? parent->m_Scene : &scene),
      m_Parent(parent)
{
    // Added first, so the transform is the first component. The object still counts as inactive
    // here, and AddComponent therefore does not wake it.
    m_Transform = AddComponent<Transform>().Get();
    m_Transform->MarkMoved();
}

// The returned handle may already be empty, since a callback during Announce can destroy the
// object.
Handle<SceneObject> SceneObject::Create(std::string name, Handle<Transform> parent)
{
    const Handle<SceneObject> object =
        CreateAsleep(std::move(name), parent ? &parent->Owner() : nullptr, *Scene::Active());
    Announce({&object, 1});
    return object;
}

Handle<SceneObject> SceneObject::Find(std::string_view path)
{
    if (path.starts_with('/'))
        return SearchScenes([&](const List& roots) { return FindAmong(roots, path.substr(1), true); });

    // For "hud/map" the slash is at 3: an active "hud" is sought at any depth, then an active
    // "map" directly below it. If that "hud" has no such child, the search goes on to the next
    // one.
    const std::size_t slash = path.find('/');
    const auto match = [&](SceneObject& object) -> SceneObject* {
        if (object.m_Name != path.substr(0, slash))
            return nullptr;
        return slash == std::string_view::npos ? &object : FindAmong(object.m_Children, path.substr(slash + 1), true);
    };
    return SearchScenes([&](const List& roots) { return FindActive(roots, match); });
}

Handle<SceneObject> SceneObject::FindWithTag(std::string_view tag)
{
    const auto match = [&](SceneObject& object) { return object.m_Tag == tag ? &object : nullptr; };
    return SearchScenes([&](const List& roots) { return FindActive(roots, match); });
}

void SceneObject::SetLayer(std::int32_t layer)
{
    m_Layer = static_cast<std::int32_t>(CheckIndex(layer, k_LayerCount));
}

// Below an inactive parent only the object's own flag changes. The components hear nothing, since
// the state in the hierarchy stays the same.
void SceneObject::SetActive(bool active)
{
    if (std::exchange(m_ActiveSelf, active) != active)
        RefreshActive();
}

Handle<Scene> SceneObject::GetScene() const
{
    return m_Scene;
}

// Climbs to the root, because a scene owns only roots. The parent stays null in the move, so
// MoveTo returns before it calls anyone.
void SceneObject::KeepAcrossScenes()
{
    if (m_Parent)
        m_Parent->KeepAcrossScenes();
    else if (!m_Ending && m_Scene != Scene::Persistent().Get())
        MoveTo(nullptr, *Scene::Persistent());
}

void SceneObject::DestroyNow()
{
    if (!IsAlive())
        return;

    // The callbacks may add objects and components below this one, so go round until none is left.
    for (bool unfinished = true; unfinished;)
    {
        // Marking the subtree makes RefreshActive switch it off, so components are disabled before
        // End is called on them. A component added by one of these callbacks has not ended yet and
        // causes another round.
        ForEachObject([](SceneObject& object) { object.m_Ending = true; });
        RefreshActive();
        CallComponents(true, [](Component& component) { component.End(); });

        unfinished = false;
        ForEachComponent(true, [&](const Component& component) { unfinished |= !component.m_Ended; });
    }
    if (!IsAlive()) // a callback destroyed it, or an ancestor
        return;

    // Unlinking comes before Unregister, because Siblings throws for an object that is no longer
    // alive. It also needs m_Parent, which is therefore cleared last.
    Scene::Bury(Unlink());
    ForEachComponent(true, [](Component& component) { component.Unregister(); });
    ForEachObject([](SceneObject& object) { object.Unregister(); });
    NotifyChildrenChanged(std::exchange(m_Parent, nullptr));
}

SceneObject& SceneObject::CreateAsleep(std::string name, SceneObject* parent, Scene& scene)
{
    std::unique_ptr<SceneObject> object(new SceneObject(std::move(name), parent, scene));
    // Looked up before the move below empties the pointer.
    List& siblings = object->Siblings();
    return *siblings.emplace_back(std::move(object));
}

void SceneObject::Announce(std::span<const Handle<SceneObject>> objects)
{
    // All are active before the first wakes, so that an Awake can find an object that comes later in its scene.
    for (const Handle<SceneObject> object : objects)
    {
        if (object)
            object->UpdateActiveFlags();
    }
    // Tests the handle twice, since an earlier object's callbacks or this object's own may have
    // destroyed it.
    for (const Handle<SceneObject> object : objects)
    {
        if (object)
            object->CallComponents(true, [](Component& component) { component.Refresh(); });
        if (object)
            NotifyChildrenChanged(object->m_Parent);
    }
}

// Matches one path segment per level. When the rest of the path fails below one object, siblings
// of the same name are tried too.
SceneObject* SceneObject::FindAmong(const List& objects, std::string_view path, bool activeOnly)
{
    const std::size_t slash = path.find('/');
    for (const auto& object : objects)
    {
        if (object->m_Name != path.substr(0, slash) || (activeOnly && !object->m_ActiveInHierarchy))
            continue;
        if (slash == std::string_view::npos)
            return object.get();
        if (SceneObject* found = FindAmong(object->m_Children, path.substr(slash + 1), activeOnly))
            return found;
    }
    return nullptr;
}

void SceneObject::NotifyChildrenChanged(const SceneObject* parent)
{
    if (parent == nullptr || parent->m_Ending)
        return;
    parent->CallComponents(false, [](Component& component) { component.Call(&Component::OnChildrenChanged); });
}

// Owner, size and kind are set, and the component is in the list, before Refresh, which may wake
// it at once.
void SceneObject::Attach(std::unique_ptr<Component> component, Type kind, std::size_t byteSize)
{
    if (!IsAlive())
        ThrowNullReference("scene object");
    component->m_Owner = this;
    component->m_ByteSize = byteSize;
    component->SetKind(kind);
    m_Components.emplace_back(std::move(component))->Refresh();
}

void SceneObject::Bury(Component& component)
{
    const auto place = std::ranges::find(m_Components, &component, &std::unique_ptr<Component>::get);
    Scene::Bury(std::move(*place));
    m_Components.erase(place);
}

// Unlink needs the old parent and scene, and Siblings then finds the new list through the changed
// ones. The caller must rule out a parent from the object's own subtree, as Transform::SetParent
// does.
void SceneObject::MoveTo(SceneObject* parent, Scene& scene)
{
    std::unique_ptr<SceneObject> self = Unlink();
    const SceneObject* oldParent = std::exchange(m_Parent, parent);
    ForEachObject([&](SceneObject& object) { object.m_Scene = parent ? parent->m_Scene : &scene; });
    Siblings().push_back(std::move(self));
    if (parent == oldParent)
        return;

    m_Transform->MarkMoved();
    RefreshActive();
    CallComponents(true, [](Component& component) { component.Call(&Component::OnParentChanged); });
    // The old parent may have been destroyed by the callbacks above. Its memory remains until
    // FreeDestroyed, and m_Ending then keeps it from being notified.
    NotifyChildrenChanged(oldParent);
    NotifyChildrenChanged(parent);
}

bool SceneObject::UpdateActiveFlags()
{
    bool changed = false;
    ForEachObject([&](SceneObject& object) {
        // Uses the parent's flag as just computed in this walk: when a parent goes inactive, a
        // child with its own flag set becomes inactive too.
        const bool active =
            object.m_ActiveSelf && !object.m_Ending && (!object.m_Parent || object.m_Parent->m_ActiveInHierarchy);
        changed |= std::exchange(object.m_ActiveInHierarchy, active) != active;
    });
    return changed;
}

void SceneObject::RefreshActive()
{
    // Every flag is set before the first callback, so that each callback sees the hierarchy as it will be.
    if (UpdateActiveFlags())
        CallComponents(true, [](Component& component) { component.Refresh(); });
}

SceneObject::List& SceneObject::Siblings() const
{
    if (!IsAlive())
        ThrowNullReference("scene object");
    return m_Parent ? m_Parent->m_Children : m_Scene->m_Roots;
}

SceneObject::List::iterator SceneObject::Place() const
{
    return std::ranges::find(Siblings(), this, &std::unique_ptr<SceneObject>::get);
}

// Leaves m_Parent and m_Scene as they were, so the caller has to update them.
std::unique_ptr<SceneObject> SceneObject::Unlink()
{
    const auto place = Place();
    std::unique_ptr<SceneObject> self = std::move(*place);
    Siblings().erase(place);
    return self;
}

} // namespace Engine
