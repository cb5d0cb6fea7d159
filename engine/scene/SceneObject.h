#pragma once

#include "engine/scene/Transform.h"

#include <memory>
#include <span>

namespace Engine
{

class Scene;

/// A named node of a scene: a transform, children and components. Its scene or its parent owns it; everyone else
/// holds a Handle. Any callback may reparent, deactivate or destroy any object, its own included.
class SceneObject final : public Object
{
public:
    using List = std::vector<std::unique_ptr<SceneObject>>;

    /// A new active object at the origin of `parent`, or of the active scene when that is absent.
    static Handle<SceneObject> Create(std::string name, Handle<Transform> parent = nullptr);

    /// The first active object with that name, or at that path ("hud/map"). A leading "/" starts at the roots.
    [[nodiscard]] static Handle<SceneObject> Find(std::string_view path);
    [[nodiscard]] static Handle<SceneObject> FindWithTag(std::string_view tag);

    [[nodiscard]] const std::string& Name() const override { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    [[nodiscard]] const std::string& Tag() const { return m_Tag; }
    void SetTag(std::string tag) { m_Tag = std::move(tag); }

    /// 0 to 31: the bit that a camera's mask must have to draw it.
    [[nodiscard]] std::int32_t Layer() const { return m_Layer; }
    void SetLayer(std::int32_t layer);

    [[nodiscard]] bool ActiveSelf() const { return m_ActiveSelf; }
    [[nodiscard]] bool ActiveInHierarchy() const { return m_ActiveInHierarchy; }
    void SetActive(bool active);

    [[nodiscard]] Transform& GetTransform() const { return *m_Transform; }
    [[nodiscard]] Handle<Scene> GetScene() const;

    /// Lets its whole hierarchy, from the root down, survive scene loads.
    void KeepAcrossScenes();

    /// The live lists: do not hold an iterator across a callback.
    [[nodiscard]] const List& Children() const { return m_Children; }
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& Components() const { return m_Components; }

    /// On an active object the component wakes and is enabled before this returns.
    template <std::derived_from<Component> T, typename... Args>
    Handle<T> AddComponent(Args&&... args)
    {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        const Handle<T> handle = component.get();
        Attach(std::move(component), TypeOf<T>(), sizeof(T));
        return handle;
    }

    template <std::derived_from<Component> T>
    [[nodiscard]] Handle<T> GetComponent() const
    {
        for (const auto& component : m_Components)
        {
            if (T* match = dynamic_cast<T*>(component.get()))
                return match;
        }
        return nullptr;
    }

    /// These three include the object itself. Children are searched depth first.
    template <std::derived_from<Component> T>
    [[nodiscard]] Handle<T> GetComponentInParent() const
    {
        const Handle<T> own = GetComponent<T>();
        return own || !m_Parent ? own : m_Parent->GetComponentInParent<T>();
    }

    template <std::derived_from<Component> T>
    [[nodiscard]] Handle<T> GetComponentInChildren(bool includeInactive = false) const
    {
        Handle<T> found = GetComponent<T>();
        for (auto child = m_Children.begin(); !found && child != m_Children.end(); ++child)
        {
            if (includeInactive || (*child)->m_ActiveSelf)
                found = (*child)->GetComponentInChildren<T>(includeInactive);
        }
        return found;
    }

    template <std::derived_from<Component> T>
    [[nodiscard]] std::vector<Handle<T>> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<Handle<T>> found;
        ForEachComponent(includeInactive, [&](Component& component) {
            if (T* match = dynamic_cast<T*>(&component))
                found.emplace_back(match);
        });
        return found;
    }

    [[nodiscard]] std::size_t ByteSize() const override { return sizeof *this; }

    /// Takes its children with it: first every OnDisable, then every OnDestroy, parents before children.
    void DestroyNow() override;

    /// From its first OnDisable on. Such an object cannot be moved to another parent any more.
    [[nodiscard]] bool IsBeingDestroyed() const { return m_Ending; }

private:
    friend class Component;
    friend class ObjectBuilder;
    friend class Transform;

    SceneObject(std::string name, SceneObject* parent, Scene& scene);

    /// Links a new object in without telling anyone. It counts as inactive until Announce.
    static SceneObject& CreateAsleep(std::string name, SceneObject* parent, Scene& scene);
    static void Announce(std::span<const Handle<SceneObject>> objects);

    static SceneObject* FindAmong(const List& objects, std::string_view path, bool activeOnly);
    static void NotifyChildrenChanged(const SceneObject* parent);

    template <typename Visit>
    void ForEachComponent(bool includeInactive, const Visit& visit) const
    {
        for (const auto& component : m_Components)
            visit(*component);
        for (const auto& child : m_Children)
        {
            if (includeInactive || child->m_ActiveSelf)
                child->ForEachComponent(includeInactive, visit);
        }
    }

    template <typename Visit>
    void ForEachObject(const Visit& visit);
    template <typename Callback>
    void CallComponents(bool withDescendants, const Callback& callback) const;

    void Attach(std::unique_ptr<Component> component, Type kind, std::size_t byteSize);
    void Bury(Component& component);
    void MoveTo(SceneObject* parent, Scene& scene);
    bool UpdateActiveFlags();
    void RefreshActive();
    [[nodiscard]] List& Siblings() const;
    [[nodiscard]] List::iterator Place() const;
    [[nodiscard]] std::unique_ptr<SceneObject> Unlink();

    std::string m_Name;
    std::string m_Tag;
    std::int32_t m_Layer = 0;
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = false;
    bool m_Ending = false;

    Scene* m_Scene;
    SceneObject* m_Parent;
    Transform* m_Transform = nullptr; ///< The first of the components.
    std::vector<std::unique_ptr<Component>> m_Components;
    List m_Children;
};

} // namespace Engine
