#pragma once

#include "engine/core/Delegate.h"

#include <google/protobuf/message_lite.h>

namespace TqGame::Net
{

class BinaryBuffer;

/// A game message. Its class's default instance stands for the class wherever a type must be a value.
using Message = google::protobuf::MessageLite;

template <typename T>
concept GameMessage = std::derived_from<T, Message>;

/// What generated message classes cannot say of themselves, since they are final. Register a class before its first
/// use; the entries last for the run. Safe on any thread.
namespace MessageRegistry
{

namespace Detail
{
void SetWireName(const Message& type, std::string name);
void SetBinaryAdapter(const Message& type, Engine::Action<Message&, BinaryBuffer&> read);
} // namespace Detail

/// The name that its id is hashed from, for a server that does not call it by its protobuf name.
template <GameMessage T>
void SetWireName(std::string name)
{
    Detail::SetWireName(T::default_instance(), std::move(name));
}

/// Lets `T` arrive in the binary encoding too. `Adapter` is an ISerializable that is constructed over a `T&`.
template <GameMessage T, std::constructible_from<T&> Adapter>
void SetBinaryAdapter()
{
    Detail::SetBinaryAdapter(T::default_instance(), [](Message& message, BinaryBuffer& buffer) {
        Adapter(static_cast<T&>(message)).DSerialize(buffer);
    });
}

[[nodiscard]] std::string WireName(const Message& type);

/// An InvalidCastException for a class without an adapter.
void ReadBinary(Message& message, BinaryBuffer& buffer);

} // namespace MessageRegistry
} // namespace TqGame::Net
