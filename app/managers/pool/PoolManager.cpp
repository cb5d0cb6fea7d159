#include "app/managers/pool/PoolManager.h"

namespace TqGame::AOT::Pool
{

void PoolManager::RecycleObject(const std::shared_ptr<IRecyclable>& obj)
{
    if (!obj)
        return;
    const auto pool = m_Pools.TryGetValue(Engine::Type::OfObject(*obj));
    if (!pool)
        return;
    obj->Dispose();
    (*pool)->Release(obj);
}

} // namespace TqGame::AOT::Pool
