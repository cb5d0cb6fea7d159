// A frame from the game server, as the receiving worker reads it: length, type, fields and checksum.

#include "fuzz/Fuzz.h"
#include "net/protocol/Framing.h"

using namespace TqGame::Net;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return Fuzz::Run([&] {
        MemoryStream reader;
        reader.WriteBytes(Fuzz::Bytes(data, size));
        NetworkCRC32 crc;
        std::int32_t length = 0;
        if (!PacketFactory::TryGetResponsePacketSize(reader, length))
            return;
        if (const auto packet = PacketFactory::TryCreateResponsePacket(reader, length, crc))
            (void)packet->ToString();
    });
}
