#pragma once

#include "app/core/ManagerBase.h"
#include "foundation/collections/ObjectPool.h"
#include "foundation/collections/UpdateMap.h"

namespace TqGame::AOT::Pool
{

/// An object that a pool hands out again: Init when it is taken, Dispose when it is given back.
class IRecyclable
{
public:
    virtual ~IRecyclable() = default;
    virtual void Init() = 0;
    virtual void Dispose() = 0;
};

class RecyclableObject : public IRecyclable
{
public:
    void Init() override { OnCreate(); }
    void Dispose() override { OnDispose(); }

protected:
    RecyclableObject() = default;

    virtual void OnCreate() {}
    virtual void OnDispose() {}
};

/// One pool of reusable plain objects for each concrete class, emptied when the game stops.
class PoolManager final : public ManagerBase
{
public:
    /// A recycled one, or a new one; initialised either way.
    template <std::derived_from<IRecyclable> T>
        requires std::default_initializable<T>
    [[nodiscard]] std::shared_ptr<T> GetObject()
    {
        const Engine::Type type = Engine::TypeOf<T>();
        std::optional<std::shared_ptr<Collections::ObjectPool<IRecyclable>>> pool = m_Pools.TryGetValue(type);
        if (!pool)
        {
            pool = std::make_shared<Collections::ObjectPool<IRecyclable>>(
                []() -> std::shared_ptr<IRecyclable> { return std::make_shared<T>(); });
            m_Pools.Add(type, *pool);
        }
        std::shared_ptr<IRecyclable> item = (*pool)->Get();
        item->Init();
        return std::static_pointer_cast<T>(std::move(item));
    }

    /// Disposes it into the pool of its class; ignored when there is none, and then not disposed.
    void RecycleObject(const std::shared_ptr<IRecyclable>& obj);

private:
    void OnCreate() override {}
    void OnExit() override { m_Pools.Clear(); }

    Collections::UpdateMap<Engine::Type, std::shared_ptr<Collections::ObjectPool<IRecyclable>>> m_Pools;
};

} // namespace TqGame::AOT::Pool
