// A game message in the compact binary encoding: a nested object, then arrays of each element type.

#include "fuzz/Fuzz.h"
#include "net/protocol/BinaryBuffer.h"

using namespace TqGame::Net;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return Fuzz::Run([&] {
        const auto bytes =
            std::make_shared<Engine::Bytes>(Fuzz::Bytes(data, size).begin(), Fuzz::Bytes(data, size).end());
        BinaryBuffer buffer(bytes);
        OtherBinaryData message;
        message.DSerialize(buffer);
        (void)buffer.ReadInt32Array();
        (void)buffer.ReadInt64Array();
        (void)buffer.ReadStringArray();
        Engine::Bytes blob;
        buffer.Read(blob);
        (void)buffer.ReadSingle();
    });
}
