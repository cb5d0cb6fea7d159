#pragma once

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace TqGame::Common::Singleton
{

/// Base of a component of which there is one, made on first use on an object of its own that survives scene loads.
/// A `T` placed in a scene by other means is not adopted.
template <typename T>
class ComponentSingleton : public Engine::Component
{
public:
    static Engine::Handle<T> Instance() { return CreateInstance(); }

    static Engine::Handle<T> CreateInstance()
    {
        if (!m_Instance)
        {
            // The object is inactive until the instance is known, so that its Awake may ask for Instance.
            const Engine::Handle<Engine::SceneObject> owner = Engine::SceneObject::Create(Engine::TypeOf<T>().Name());
            owner->SetActive(false);
            m_Instance = owner->AddComponent<T>();
            owner->KeepAcrossScenes();
            owner->SetActive(true);
        }
        return m_Instance;
    }

    static void DestroyInstance()
    {
        if (m_Instance)
            std::exchange(m_Instance, nullptr)->Owner().Destroy();
        else
            Engine::Log::Error("Singleton[{0}] has been disposed, or not yet be created", Engine::TypeOf<T>().Name());
    }

private:
    static inline Engine::Handle<T> m_Instance;
};

} // namespace TqGame::Common::Singleton
