#pragma once

#include "engine/core/Handle.h"
#include "engine/tasks/Task.h"

namespace Engine
{

class Field;
class SceneObject;
class Transform;

/// A piece of data or behaviour on a scene object, which makes and owns it. Its constructor knows no owner yet: set
/// up in Awake. An exception from a callback is logged and the frame goes on. Its coroutines end when it does.
class Component : public Object, public TaskOwner
{
public:
    [[nodiscard]] SceneObject& Owner() const { return Deref(m_Owner, "component's scene object"); }
    [[nodiscard]] Transform& GetTransform() const;

    /// Its scene object's.
    [[nodiscard]] const std::string& Name() const final;
    [[nodiscard]] std::size_t ByteSize() const override { return m_ByteSize; }

    [[nodiscard]] bool Enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);

    /// Between OnEnable and OnDisable: enabled, on an object that is active in its hierarchy.
    [[nodiscard]] bool IsRunning() const { return m_RunningIndex != k_NotRunning; }

    void DestroyNow() override;

    /// Takes its fields from a scene or template, before it wakes. Every object of the copy exists by then.
    virtual void Read(const Field&) {}

protected:
    Component() : Object(TypeOf<Component>()) {}

    /// Once, when its object is first active, whether or not it is enabled.
    virtual void Awake() {}
    virtual void OnEnable() {}

    /// Once, before its first Update.
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}

    /// After layout, when poses are final: the place to queue draws.
    virtual void OnPreRender() {}
    virtual void OnDisable() {}

    /// Only for a component that woke.
    virtual void OnDestroy() {}

    /// Its object, or one above it, has another parent.
    virtual void OnParentChanged() {}

    /// Its object gained, lost or reordered children.
    virtual void OnChildrenChanged() {}

    virtual void OnApplicationPause(bool /*paused*/) {}

    /// Before the scenes are torn down, for every component that woke.
    virtual void OnApplicationQuit() {}

private:
    friend class ComponentLoop;
    friend class SceneObject;

    static constexpr std::size_t k_NotRunning = -1;

    void Call(void (Component::*callback)());

    /// Makes the callbacks that its flags call for. Safe to repeat, which is what makes re-entry safe.
    void Refresh();
    void End();

    SceneObject* m_Owner = nullptr;
    std::size_t m_ByteSize = 0;
    std::size_t m_RunningIndex = k_NotRunning;
    bool m_Enabled = true;
    bool m_Awake = false;
    bool m_Started = false;
    bool m_Ending = false;
    bool m_Ended = false;
};

/// For the runtime: the per-frame callbacks of the running components, in the order they were enabled.
class ComponentLoop
{
public:
    static void Start();
    static void Update();
    static void LateUpdate();
    static void PreRender();
    static void Pause(bool paused);
    static void Quit();

private:
    friend class Component;

    static void Add(Component& component);
    static void Remove(Component& component);
    static void CloseGaps();
};

} // namespace Engine
