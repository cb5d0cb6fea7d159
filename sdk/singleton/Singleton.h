#pragma once

#include "engine/scene/SceneObject.h"

namespace TqGameSDK
{

/// Base of a plain class `T` of which there is one, made on first use.
template <typename T>
class Singleton
{
public:
    virtual ~Singleton() = default;

    static std::shared_ptr<T> Instance()
    {
        if (!m_instance)
            std::shared_ptr(m_instance = std::make_shared<T>())->Init();
        return m_instance;
    }

    static void Release() { m_instance = nullptr; }

    virtual void Init() {}

private:
    static inline std::shared_ptr<T> m_instance;
};

/// Base of a component `T` that is found in the scenes or made on first use, under the object "Boot". A second one is
/// not removed.
template <typename T>
class ComponentSingleton : public Engine::Component
{
public:
    static Engine::Handle<T> Instance()
    {
        using Engine::SceneObject;
        if (mInstance)
            return mInstance;
        if (const auto existing = Engine::FindObjects<T>(); !existing.empty())
            return mInstance = existing.front();

        const Engine::Handle<T> made = mInstance =
            SceneObject::Create(Engine::TypeOf<T>().Name())->template AddComponent<T>();
        Engine::Handle<SceneObject> boot = SceneObject::Find("Boot");
        if (!boot)
            (boot = SceneObject::Create("Boot"))->KeepAcrossScenes();
        made->GetTransform().SetParent(boot->GetTransform());
        return made;
    }

    /// Does nothing: it is there to be called on Instance, which does the work.
    void Startup() {}

    void DestroySelf()
    {
        Dispose();
        mInstance = nullptr;
        Owner().Destroy();
    }

    /// Runs when the component wakes.
    virtual void Init() {}
    virtual void Dispose() {}

protected:
    void Awake() override
    {
        if (!mInstance)
            mInstance = static_cast<T*>(this);
        Owner().KeepAcrossScenes();
        Init();
    }

private:
    static inline Engine::Handle<T> mInstance;
};

} // namespace TqGameSDK
