#pragma once

#include <algorithm>
#include <memory>
#include <vector>

namespace Brn
{

class ISingleton
{
public:
    virtual ~ISingleton() = default;

    virtual void Create() = 0;
    virtual void Dispose() = 0;
};

/// Every singleton made so far, so that the scripts can end them together.
class SingletonSystem
{
public:
    static void Add(std::shared_ptr<ISingleton> singleton)
    {
        if (singleton && std::ranges::find(m_Singletons, singleton) == m_Singletons.end())
            m_Singletons.push_back(std::move(singleton));
    }

    /// Classes derived from `T` count too.
    template <typename T>
    [[nodiscard]] static bool HasSingleton()
    {
        return std::ranges::any_of(m_Singletons,
                                   [](const auto& one) { return dynamic_cast<T*>(one.get()) != nullptr; });
    }

    /// The last made goes first. One that is made meanwhile is disposed as well.
    static void Disopse()
    {
        while (!m_Singletons.empty())
        {
            const std::shared_ptr<ISingleton> last = std::move(m_Singletons.back());
            m_Singletons.pop_back();
            last->Dispose();
        }
    }

private:
    static inline std::vector<std::shared_ptr<ISingleton>> m_Singletons;
};

/// Base of a plain class of which there is one, made on first use and again after it has been disposed.
template <typename T>
class Singleton : public ISingleton
{
public:
    [[nodiscard]] static T& Instance()
    {
        if (m_Instance)
            return *m_Instance;
        const std::shared_ptr<T> instance = m_Instance = std::make_shared<T>();
        static_cast<ISingleton&>(*instance).Create();
        return *instance;
    }

protected:
    Singleton() = default;

    virtual void OnCreate() {}
    virtual void OnDispose() {}

private:
    void Create() final
    {
        SingletonSystem::Add(m_Instance);
        OnCreate();
    }

    void Dispose() final
    {
        OnDispose();
        m_Instance = nullptr;
    }

    static inline std::shared_ptr<T> m_Instance;
};

} // namespace Brn
