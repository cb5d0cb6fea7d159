#pragma once

#include "foundation/common/TypeExtensions.h"
#include "foundation/concurrentevent/ConcurrentEventNode.h"
#include "foundation/pool/ConcurrentLinkedList.h"

#include <shared_mutex>
#include <unordered_map>

namespace TqGame::ConcurrentEvent
{

/// Marks an event class. One that derives from another names it with `using BaseClass = ...;`, and then reaches that
/// class's listeners too.
class IConcurrentEvent
{
public:
    virtual ~IConcurrentEvent() = default;
};

/// The listeners of one event class.
using ConcurrentEventList = TqTask::ConcurrentLinkedList<IConcurrentEventNode>;

namespace ConcurrentEventUtils
{

/// Whether a dispatch goes on to this base class.
template <typename T>
[[nodiscard]] constexpr bool IsValidEventType()
{
    return std::derived_from<T, IConcurrentEvent> && !std::is_abstract_v<T> && !std::same_as<T, IConcurrentEvent>;
}

} // namespace ConcurrentEventUtils

/// A hub that any thread may use, keyed by event class. Listeners run on the raising thread, lowest priority first.
/// A dispatch takes no lock, so a class's listeners must not change while it is being raised.
class IConcurrentEventCenter
{
public:
    virtual ~IConcurrentEventCenter() = default;

    /// A callback that is added twice is called twice.
    template <typename T>
    void AddListener(ConcurrentEventCallBack<T> callback, std::int32_t priority = 0)
    {
        GetOrAddList(Engine::TypeOf<T>())->Add(ConcurrentEventNode<T>::Get(std::move(callback), priority));
    }

    /// Removes the first registration of `callback`.
    template <typename T>
    void RemoveListener(const ConcurrentEventCallBack<T>& callback)
    {
        const std::shared_ptr<ConcurrentEventList> list = FindList(Engine::TypeOf<T>());
        const auto matches = [&](const IConcurrentEventNode& node) { return node.Equals<T>(callback); };
        if (const auto node = list ? list->RemoveFirst(matches) : nullptr)
            node->Release();
    }

    /// Calls the listeners of `T`, whatever the object's own class, then those of its concrete event bases.
    template <typename T>
    void Call(T* msg)
    {
        if (msg == nullptr)
            return;
        if (const std::shared_ptr<ConcurrentEventList> list = FindList(Engine::TypeOf<T>()))
        {
            for (const auto& node : *list)
                node->Invoke(msg);
        }
        if constexpr (ConcurrentEventUtils::IsValidEventType<Common::BaseOf<T>>())
            Call<Common::BaseOf<T>>(msg);
    }

private:
    [[nodiscard]] virtual std::shared_ptr<ConcurrentEventList> FindList(Engine::Type key) const = 0;
    [[nodiscard]] virtual std::shared_ptr<ConcurrentEventList> GetOrAddList(Engine::Type key) = 0;
};

class ConcurrentEventCenter final : public IConcurrentEventCenter
{
public:
    /// Drops every listener, and gives the nodes back to their pools.
    void Clear();

    /// Drops every listener.
    void Dispose();

private:
    using Lists = std::unordered_map<Engine::Type, std::shared_ptr<ConcurrentEventList>>;

    [[nodiscard]] std::shared_ptr<ConcurrentEventList> FindList(Engine::Type key) const override;
    [[nodiscard]] std::shared_ptr<ConcurrentEventList> GetOrAddList(Engine::Type key) override;
    Lists TakeLists();

    mutable std::shared_mutex m_Mutex;
    Lists m_Events;
};

namespace ConcurrentEventUtils
{

/// The one center that lasts for the whole run.
[[nodiscard]] IConcurrentEventCenter& CommonEventCenter();

} // namespace ConcurrentEventUtils
} // namespace TqGame::ConcurrentEvent
