/*
 * Derives the wire id of a message class, and keeps the registered names and binary adapters in
 * process-wide maps keyed by class. An id comes from the caller's cache if it is there. Otherwise
 * the registered name, or else the protobuf type name, is hashed and the result cached. A name
 * registered after that no longer changes the cached id. The file also parses lists of separated
 * integers.
 */
#include "net/protocol/Common.h"

#include "engine/core/Format.h"
#include "engine/core/Text.h"

namespace TqGame::Net
{
namespace
{

GrowingMap<std::type_index, std::string> s_WireNames;
GrowingMap<std::type_index, Engine::Action<Message&, BinaryBuffer&>> s_BinaryAdapters;

} // namespace

void MessageRegistry::Detail::SetWireName(const Message& type, std::string name)
{
    // Message is polymorphic, so typeid gives the concrete class, and a default instance has the
    // same key as any other message of its class.
    s_WireNames.TryAdd(typeid(type), std::move(name));
}

void MessageRegistry::Detail::SetBinaryAdapter(const Message& type, Engine::Action<Message&, BinaryBuffer&> read)
{
    s_BinaryAdapters.TryAdd(typeid(type), std::move(read));
}

std::string MessageRegistry::WireName(const Message& type)
{
    return s_WireNames.Find(typeid(type)).value_or(type.GetTypeName());
}

void MessageRegistry::ReadBinary(Message& message, BinaryBuffer& buffer)
{
    // Find returns a copy, so the adapter runs without holding the map's lock.
    const auto read = s_BinaryAdapters.Find(typeid(message));
    if (!read)
        throw Engine::InvalidCastException(Engine::Format("{0} has no binary adapter.", message.GetTypeName()));
    (*read)(message, buffer);
}

std::int32_t Common::AgreementNum(const Message& type, AgreementCache* cache)
{
    if (const auto known = cache ? cache->Find(typeid(type)) : std::nullopt)
        return *known;
    const std::int32_t id = AgreementNum(MessageRegistry::WireName(type));
    if (cache != nullptr)
        cache->TryAdd(typeid(type), id);
    return id;
}

std::int32_t Common::AgreementNum(std::string_view wireName)
{
    // The server removes the pattern "C2Game.", whose dot matches any character. The ids must agree with its own.
    constexpr std::u16string_view k_Package = u"C2Game";
    const std::u16string name = Engine::ToUtf16(wireName);

    // Unsigned, so that overflow wraps, as the hash needs. "ab" gives 97 * 31 + 98 = 3105.
    std::uint32_t hash = 0;
    for (std::u16string_view rest = name; !rest.empty(); rest.remove_prefix(1))
    {
        // The size must exceed the prefix because the dot needs a character to match. In
        // "C2Game.A" six characters go here and the loop's own step drops the dot, which leaves
        // "A", hash 65. A bare "C2Game" is hashed whole.
        if (rest.size() > k_Package.size() && rest.starts_with(k_Package))
            rest.remove_prefix(k_Package.size());
        else
            hash = hash * 31 + rest.front();
    }
    return static_cast<std::int32_t>(hash);
}

std::vector<std::int32_t> Converter::SwapIntArr(std::string_view str, char splitChar)
{
    std::vector<std::int32_t> numbers;
    for (const std::string_view piece : Engine::Split(str, splitChar))
    {
        const auto number = Engine::ParseNumber<std::int32_t>(piece);
        if (!number)
            throw Engine::FormatException(Engine::Format("'{0}' is not a 32-bit integer.", piece));
        numbers.push_back(*number);
    }
    return numbers;
}

} // namespace TqGame::Net
