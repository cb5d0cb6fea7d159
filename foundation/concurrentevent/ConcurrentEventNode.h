#pragma once

#include "foundation/pool/ConcurrentLinkedListNode.h"
#include "foundation/utils/Logger.h"

namespace TqGame::ConcurrentEvent
{

template <typename T>
using ConcurrentEventCallBack = Engine::Action<T*>;

namespace ConcurrentEventUtils
{

/// "Target : Method"; nothing for an empty callback.
template <typename T>
[[nodiscard]] std::optional<std::string> GetCallBackInfo(const ConcurrentEventCallBack<T>& callback)
{
    if (!callback)
        return std::nullopt;
    const std::string method = callback.MethodName();
    return Engine::Format("{0} : {1}", callback.Target() ? callback.TargetType().FullName() : "",
                          method.substr(method.rfind('.') + 1));
}

} // namespace ConcurrentEventUtils

/// One registration, whatever its event class.
class IConcurrentEventNode : public TqTask::ConcurrentLinkedListNode<IConcurrentEventNode>
{
public:
    /// False for a callback of another event class.
    template <typename T>
    [[nodiscard]] bool Equals(const ConcurrentEventCallBack<T>& callback) const;

    /// `msg` points to an object of the node's event class.
    virtual void Invoke(void* msg) = 0;

    /// Gives it back to its pool. The caller unlinks it first.
    virtual void Release() = 0;
};

template <typename T>
class ConcurrentEventNode final : public IConcurrentEventNode, public TqTask::IConcurrentPoolItem
{
public:
    [[nodiscard]] static std::shared_ptr<ConcurrentEventNode> Get(ConcurrentEventCallBack<T> callback,
                                                                  std::int32_t priority = 0)
    {
        std::shared_ptr<ConcurrentEventNode> node = Pool().Get();
        node->m_CallBack = std::move(callback);
        node->m_Priority = priority;
        return node;
    }

    static void Clear() { Pool().Clear(); }

    [[nodiscard]] const ConcurrentEventCallBack<T>& CallBack() const { return m_CallBack; }
    [[nodiscard]] const void* Target() const { return m_CallBack.Target(); }
    [[nodiscard]] std::int32_t Priority() const override { return m_Priority; }

    /// A callback that is bound to no object is reported instead of called.
    void Invoke(void* msg) override
    {
        if (Target() != nullptr)
            m_CallBack(static_cast<T*>(msg));
        else
            Logger::LogError(ConcurrentEventUtils::GetCallBackInfo<T>(m_CallBack).value_or("") +
                             "  目标对象已清空，但未移除事件！？");
    }

    void Release() override
    {
        m_CallBack = nullptr;
        m_Priority = 0;
        Pool().Put(Shared<ConcurrentEventNode>());
    }

    void OnCreate() override {}
    void OnGet() override {}
    void OnPut() override {}
    [[nodiscard]] bool Recyclable() const override { return true; }

private:
    static TqTask::ConcurrentPool<ConcurrentEventNode>& Pool()
    {
        static TqTask::ConcurrentPool<ConcurrentEventNode> sPool;
        return sPool;
    }

    ConcurrentEventCallBack<T> m_CallBack;
    std::int32_t m_Priority = 0;
};

template <typename T>
bool IConcurrentEventNode::Equals(const ConcurrentEventCallBack<T>& callback) const
{
    const auto* node = dynamic_cast<const ConcurrentEventNode<T>*>(this);
    if (node && !callback)
        Engine::ThrowNullReference("callback");
    return node && node->CallBack() == callback;
}

} // namespace TqGame::ConcurrentEvent
