#pragma once

#include "foundation/event/Events.h"
#include "net/protocol/Messages.h"

namespace TqGame::Net
{

using Events = TqGame::Common::Event::Events;

template <typename T>
using Listener = TqGame::Common::Event::Listener<T>;

/// Gets a response of the class it was queued for.
using ResponseCallback = Engine::Action<const std::shared_ptr<Message>&>;

/// The typed face of whatever carries requests. Templates cannot be virtual, so they are written once here, over
/// three operations that take a class as its default instance.
class IRequester
{
public:
    virtual ~IRequester() = default;

    /// Sends a message that expects no answer.
    template <GameMessage T>
    void Request(T message)
    {
        AddRequestQueue(std::make_shared<T>(std::move(message)));
    }

    /// Sends a message, and keeps the loading mask up until a `TResp` arrives. Responses are matched to callbacks by
    /// their class alone, oldest first.
    template <GameMessage TResp, GameMessage T>
    void Request(T message, Listener<TResp> callback)
    {
        const auto typed = [callback = std::move(callback)](const std::shared_ptr<Message>& response) {
            if (callback)
                callback(&Engine::Deref(dynamic_cast<TResp*>(response.get()), "response"));
        };
        AddRequestQueue(std::make_shared<T>(std::move(message)), TResp::default_instance(), typed);
    }

    /// Hears every `T`, after the callback that was waiting for it, if any.
    template <GameMessage T>
    void RegistResponse(Listener<T> listener)
    {
        ListenersFor(T::default_instance()).template AddListener<T>(std::move(listener));
    }

    virtual void AddRequestQueue(std::shared_ptr<const Message> message) = 0;
    virtual void AddRequestQueue(std::shared_ptr<const Message> message, const Message& responseType,
                                 ResponseCallback callback) = 0;

    /// Makes responses of that class known, and returns the hub on which they are raised.
    virtual Events& ListenersFor(const Message& responseType) = 0;
};

} // namespace TqGame::Net
