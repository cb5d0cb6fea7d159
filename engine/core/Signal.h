#pragma once

#include "engine/core/Delegate.h"

#include <algorithm>
#include <vector>

namespace Engine
{

/// A list of listeners, called in the order they were added. A listener may add and remove listeners or destroy the
/// signal: one that was removed is not called any more, and one that was added waits for the next raise.
template <typename... Args>
class Signal
{
public:
    using Listener = Action<Args...>;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    ~Signal() { Clear(); }

    /// Returns the listener, which is the way to remove a closure later. An empty one is ignored.
    Listener Add(Listener listener)
    {
        if (listener)
            Edit().push_back(std::make_shared<Slot>(listener));
        return listener;
    }

    /// Removes one registration of `listener`.
    void Remove(const Listener& listener)
    {
        Slots& slots = Edit();
        const auto found = std::ranges::find_if(slots, [&](const auto& slot) { return slot->Callback == listener; });
        if (found == slots.end())
            return;
        const std::shared_ptr<Slot> removed = *found;
        removed->Connected = false;
        slots.erase(found);
    }

    void Clear()
    {
        if (const std::shared_ptr<Slots> slots = std::move(m_Slots))
        {
            for (const auto& slot : *slots)
                slot->Connected = false;
        }
    }

    [[nodiscard]] bool Empty() const { return !m_Slots || m_Slots->empty(); }

    /// An exception from a listener ends the raise and reaches the caller.
    void Raise(Args... args) const
    {
        ForEach([&](const Listener& listener) { listener(args...); });
    }

    /// Hands each listener to `call`, for raisers that guard or repeat the calls themselves.
    template <typename Call>
    void ForEach(Call call) const
    {
        if (const std::shared_ptr<const Slots> slots = m_Slots)
        {
            for (const auto& slot : *slots)
            {
                if (slot->Connected)
                    call(slot->Callback);
            }
        }
    }

private:
    struct Slot
    {
        explicit Slot(Listener callback) : Callback(std::move(callback)) {}

        Listener Callback;
        bool Connected = true;
    };
    using Slots = std::vector<std::shared_ptr<Slot>>;

    /// The list, copied first while a raise is walking it.
    Slots& Edit()
    {
        if (m_Slots.use_count() != 1)
            m_Slots = m_Slots ? std::make_shared<Slots>(*m_Slots) : std::make_shared<Slots>();
        return *m_Slots;
    }

    std::shared_ptr<Slots> m_Slots;
};

} // namespace Engine
