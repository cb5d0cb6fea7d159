#pragma once

#include "engine/core/Delegate.h"
#include "ui/UIDisplay.h"

namespace TqGame::UI
{

class UIImage;
class UILabel;

/// Base of every element, page and window: the code behind one node of a template. Always a shared_ptr, which its
/// display holds. A new tree gets InitializeComponents and OnInitInternal children first, then OnCreate and OnEnable
/// parents first. OnEnable and OnDisable alternate, and OnDispose comes last. Any hook may dispose any element.
class UIBase : public Engine::TaskOwner, public std::enable_shared_from_this<UIBase>
{
public:
    using Predicate = Engine::Delegate<bool(UIBase&)>;

    virtual ~UIBase() = default;

    /// An element exists from its binding until it is disposed or its node destroyed.
    explicit operator bool() const { return m_SceneObject && !m_Disposed; }

    /// True for two elements of one node, and for any two that are null or do not exist.
    [[nodiscard]] static bool CompareBaseObjects(const UIBase* lhs, const UIBase* rhs);
    [[nodiscard]] bool Equals(const UIBase* other) const { return CompareBaseObjects(this, other); }
    bool operator==(const UIBase& other) const { return Equals(&other); }
    [[nodiscard]] std::size_t GetHashCode() const { return std::hash<decltype(m_SceneObject)>{}(m_SceneObject); }
    [[nodiscard]] std::string ToString() const;

    [[nodiscard]] Engine::Handle<UIDisplay> Display() const { return m_Display; }
    [[nodiscard]] Engine::Handle<Engine::SceneObject> sceneObject() const { return m_SceneObject; }
    [[nodiscard]] Engine::Handle<Engine::Transform> transform() const { return m_Transform; }
    [[nodiscard]] Engine::Handle<Engine::RectTransform> rectTransform() const { return m_RectTransform; }
    [[nodiscard]] const std::string& name() const { return m_SceneObject->Name(); }
    void SetName(std::string name) const { m_SceneObject->SetName(std::move(name)); }
    [[nodiscard]] std::optional<std::string> GetUserData() const;

    [[nodiscard]] bool ActiveSelf() const { return m_Active; }

    /// Its own flag and those of all elements up to a root are on.
    [[nodiscard]] virtual bool active() const;
    void SetActive(bool active);
    void SetEnable(bool enable);

    [[nodiscard]] std::shared_ptr<UIBase> parent() const;
    void SetParent(Engine::Handle<Engine::Transform> parent, bool worldPositionStays);

    [[nodiscard]] std::int32_t childCount() const;

    /// Null for an index that it does not have.
    [[nodiscard]] std::shared_ptr<UIBase> GetChild(std::int32_t index) const;

    /// A direct child wins over any deeper node of that name.
    [[nodiscard]] std::shared_ptr<UIBase> GetChild(std::string_view name) const;
    [[nodiscard]] static std::shared_ptr<UIBase> FindChildRecursive(const UIDisplay& display, std::string_view name);

    /// These four look at direct children only.
    template <std::derived_from<UIBase> T>
    [[nodiscard]] std::shared_ptr<T> GetChild() const
    {
        return std::static_pointer_cast<T>(Find([](UIBase& child) { return dynamic_cast<T*>(&child) != nullptr; }));
    }
    [[nodiscard]] std::shared_ptr<UIBase> Find(const Predicate& predicate) const;
    [[nodiscard]] std::vector<std::shared_ptr<UIBase>> FindAll(const Predicate& predicate) const;
    [[nodiscard]] bool Exists(const Predicate& predicate) const { return Find(predicate) != nullptr; }
    void ClearChildren();

    /// For the direct children named "icon" and "title". An empty value, or no such child, changes nothing.
    void SetIcon(const std::string& spriteName);
    void SetTitle(std::string_view text);

    template <typename T>
    [[nodiscard]] Engine::Handle<T> GetComponent() const
    {
        return m_SceneObject->GetComponent<T>();
    }

    template <typename T>
    [[nodiscard]] Engine::Handle<T> GetComponentInChildren(bool includeInactive = false) const
    {
        return m_SceneObject->GetComponentInChildren<T>(includeInactive);
    }

    template <typename T>
    [[nodiscard]] std::vector<Engine::Handle<T>> GetComponentsInChildren(bool includeInactive = false) const
    {
        return m_SceneObject->GetComponentsInChildren<T>(includeInactive);
    }

    /// Lets the task run until the node is deactivated or destroyed. A failure is logged.
    Engine::Task<> StartRoutine(Engine::Task<> routine) const;
    static void StopRoutine(const Engine::Task<>& routine) { routine.Cancel(); }
    void StopAllRoutines() const { m_Display->Routines().CancelTasks(); }

    /// With its children. The node itself goes at the end of the frame.
    virtual void Dispose();

    // For the display and the root, which call the hooks through these.
    void Construct(UIDisplay& display);
    void Init(const UIComponents& components);
    void InvokeCreateMethod();
    void InvokeDisposeMethod();
    void InvokeSetActiveMethod(bool active);
    void InvokeSetActiveInHierarchyMethod(bool active);
    void LocalizeInternal() { OnLocalize(); }

protected:
    virtual void InitializeComponents(const UIComponents&) {}

    /// Where a widget fetches its components.
    virtual void OnInitInternal() {}
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDispose() {}
    virtual void OnLocalize() {}

    /// Itself as the class that it is known to be.
    template <typename T>
    [[nodiscard]] static std::shared_ptr<T> Hold(T* self)
    {
        return std::static_pointer_cast<T>(self->shared_from_this());
    }

private:
    template <typename T>
    bool CacheChild(std::shared_ptr<T>& cached, std::string_view name) const;

    Engine::Handle<UIDisplay> m_Display;
    Engine::Handle<Engine::SceneObject> m_SceneObject;
    Engine::Handle<Engine::Transform> m_Transform;
    Engine::Handle<Engine::RectTransform> m_RectTransform;
    bool m_Enable = false; ///< OnEnable was the later of the two hooks.
    bool m_Active = false;
    bool m_Created = false;
    bool m_Disposed = false;
    std::shared_ptr<UIImage> m_Icon;
    std::shared_ptr<UILabel> m_Title;
};

/// Whether there is an element, and it exists.
template <std::derived_from<UIBase> T>
[[nodiscard]] bool IsLive(const std::shared_ptr<T>& element)
{
    return element && static_cast<bool>(*element);
}

} // namespace TqGame::UI
