/*
 * Pins the wire format to literal bytes: request and response frames, the ring of chunks they
 * travel through, the checksum, message ids and BinaryBuffer's fields. The framing tests push
 * packets or raw bytes into one ring and take them out at the other end, so writing and reading
 * are checked separately against hex text. The BinaryBuffer tests do the same for single values,
 * whose numbers are little-endian while those of the frames are big-endian.
 */
#include "net/protocol/BinaryBuffer.h"
#include "net/protocol/Common.h"
#include "net/protocol/Framing.h"
#include "tests/net/Peer.h"
#include "tests/net/TestMessages.pb.h"
#include "tests/support/EngineTest.h"

namespace
{

using namespace Engine;
using namespace Testing;
using namespace TqGame::Net;
using Ring = TqGame::Net::Collections::ByteContainerQueue;
namespace Wire = TqGame::Net::Common;

// The spaces in the literals only set the fields apart for the reader.
std::string Compact(std::string_view hex)
{
    return ReplaceAll(hex, " ", "");
}

// Takes two digits for a byte once the spaces are gone, so "aa bb" and "aabb" give the same two
// bytes.
Bytes FromHex(std::string_view spaced)
{
    const std::string hex = Compact(spaced);
    Bytes bytes;
    for (std::size_t at = 0; at < hex.size(); at += 2)
        bytes.push_back(static_cast<std::byte>(std::stoi(hex.substr(at, 2), nullptr, 16)));
    return bytes;
}

struct FramingTest : testing::Test
{
    // Takes a single chunk out of the queue, which is the whole frame only up to 1024 bytes; the
    // large packet further down comes out in three.
    std::string Written(RequestPacketBase&& packet)
    {
        PacketUtility::Serialize(Queue, packet, Stream, Crc);
        return ToHex(Queue.Dequeue(Position.Bytes));
    }

    std::unique_ptr<ResponsePacketBase> Next() { return PacketUtility::Deserialize(Queue, Stream, Crc, Position); }

    // The cast to a reference throws std::bad_cast when the frame was read as another type. The
    // packet is returned as a copy because its owner dies with the statement.
    template <typename Packet>
    Packet Read(std::string_view hex)
    {
        Queue.Enqueue(FromHex(hex));
        return dynamic_cast<Packet&>(*Next());
    }

    // The size does not count bytes: a ring of 1 further down takes five of them in one Enqueue.
    Ring Queue{64};
    MemoryStream Stream;
    NetworkCRC32 Crc;
    ReadingPosition Position;
};

TEST_F(FramingTest, WritesEveryRequestByteForByte)
{
    Cache cache;
    // Eight different bytes, so a swapped order would show in the output.
    cache.Pid = 0x0102030405060708;
    cache.ResponseAck = 9;
    cache.Token = FromHex("aabb");
    C2Game::Ask ask;
    ask.set_text("hi");

    using namespace PacketFactory;
    EXPECT_EQ(Written(CreateRequestVerifyTokenPacket(cache)),
              Compact("00000013 01 00000000e4006d9e 0000000000000009 aabb"));
    // The length 0x26 is 38: type 1, checksum 8, Pid 8, ResponseAck 8, encoding 1, two fields of 4
    // and the content's 4. 00010259 is 66137, the id of "Ask", and the content is protobuf field 1
    // with two bytes of text.
    EXPECT_EQ(Written(CreateRequestPacket(cache, ask)),
              Compact("00000026 03 000000000bbcce3e 0102030405060708 0000000000000009 00 00000004 00010259 0a026869"));
    // Heartbeats and time checks carry no checksum; their numbers follow the type at once.
    EXPECT_EQ(Written(CreateRequestHeartPacket(cache)), Compact("00000011 04 0102030405060708 0000000000000009"));
    EXPECT_EQ(Written(CreateRequestSyncTimePacket(cache)), Compact("00000009 05 0102030405060708"));
}

TEST_F(FramingTest, ReadsEveryResponseFromLiteralBytes)
{
    const auto verify =
        Read<ResponseVerifyPacket>("0000001d 02 00000000299ca7d3 ffffffffffffffff 0000000000000007 00000001");
    EXPECT_THAT((std::array<std::int64_t, 3>{verify.RequestAck, verify.Pid, verify.status}), ElementsAre(-1, 7, 1));

    // Unlike a request, a response has no content length: the content runs to the end of the
    // frame. Here 32 - 1 - 8 - 8 - 8 - 1 - 4 leaves 2 bytes.
    const auto game =
        Read<ResponsePacket>("00000020 03 000000006668440e 0000000000000007 0000000000000003 02 fffffffe 0801");
    EXPECT_THAT(game.ToString(), MatchesRegex("协议号: -2,crc32: [0-9]+,RequestAck:3"));
    EXPECT_EQ(game.msgPackType, MessageType::Binary);
    EXPECT_EQ(ToHex(game.content), "0801");

    // The two bytes after the acknowledgement are counted in the length of 19 and must not disturb
    // the reading.
    EXPECT_EQ(Read<ResponseHeartPacket>("00000013 04 0000000000000007 0000000000000005 eeee").serverAck, 5);
    EXPECT_EQ(Read<ResponseTimeCheckPacket>("00000011 05 0000000000000007 00000000004c4b40").TimeStamp, 5'000'000);
}

TEST_F(FramingTest, FramesComeOutWholeWhereverTheChunksAreCut)
{
    const std::string stream = MessageFrame("A", "one") + MessageFrame("B", "") + MessageFrame("C", "three");
    // Starts at 1 and stops short of the size so that neither part is empty. The cuts fall inside
    // length prefixes, inside checksums and, at 37, exactly between the first two frames.
    for (std::size_t cut = 1; cut < stream.size(); ++cut)
    {
        Queue.Enqueue(AsBytes(stream).first(cut));
        Queue.Enqueue(AsBytes(stream).subspan(cut));
        for (const std::string_view content : {"one", "", "three"})
            EXPECT_EQ(AsText(dynamic_cast<ResponsePacket&>(*Next()).content), content) << cut;
    }

    RequestPacket large;
    // With the 38 bytes in front of the content the frame is 2049 long, one more than two full
    // chunks, so the last chunk holds a single byte.
    large.Content.resize(2049 - 38);
    PacketUtility::Serialize(Queue, large, Stream, Crc);
    for (const std::size_t length : {1024, 1024, 1})
        EXPECT_EQ(Queue.Dequeue(Position.Bytes).size(), length);
}

TEST(ByteContainerQueue, DisposalWakesAWaitingWriterAndDropsTheRest)
{
    Ring ring(1);
    ring.Enqueue(AsBytes("first"));
    // The first entry fills the ring, so this Enqueue has to wait. Should the thread start only
    // after Dispose, the same exception is due, so the test needs no sleep. If disposal failed to
    // wake the writer, the join at the end would hang.
    std::jthread writer(
        [&] { EXPECT_THROW(ring.Enqueue(AsBytes("second")), Exceptions::ByteContainerQueueDisposedException); });
    ring.Dispose();
    Chunk chunk;
    EXPECT_THROW(ring.Dequeue(chunk), Exceptions::ByteContainerQueueDisposedException);
}

TEST(NetworkCRC32, MatchesTheStandardCheckValueHoweverItIsFed)
{
    // The leading x is there to be skipped by the offset. 0xCBF43926 is the well-known CRC-32 of
    // "123456789".
    const auto digits = AsBytes("x123456789");
    NetworkCRC32 crc;
    EXPECT_EQ(crc.getChecksum(digits, 1, 9), 0xCBF43926);
    // The checksum taken above must have reset the state. Feeding '1', then nothing, then the
    // other eight digits has to give the same value as one call.
    crc.Update('1');
    crc.Update(std::span<const std::byte>());
    EXPECT_EQ(crc.getChecksum(digits, 2, 8), 0xCBF43926);
    // With false the result is the plain sum of the bytes, 49 + 50 = 99.
    EXPECT_EQ(NetworkCRC32(false).getChecksum(digits, 1, 2), '1' + '2');
    // Offset plus count exceeds the 32-bit range here, so a bounds check that simply added them
    // would overflow.
    EXPECT_THROW(crc.Update(digits, 1, INT32_MAX), ArgumentOutOfRangeException);
}

TEST(MessageId, HashesTheWireNameOverUtf16WithoutThePackage)
{
    // "C2Game" goes together with the one character after it, wherever it stands, so "FC2Game_oo"
    // hashes as "Foo": (70 * 31 + 111) * 31 + 111 = 70822. The emoji counts as two UTF-16 units:
    // 55357 * 31 + 56832 = 1772899. The last name wraps to the smallest 32-bit number.
    const std::pair<std::string_view, std::int32_t> cases[] = {{"", 0},
                                                               {"Foo", 70822},
                                                               {"C2Game.Foo", 70822},
                                                               {"FC2Game_oo", 70822},
                                                               {"😀", 1772899},
                                                               {"polygenelubricants", INT32_MIN}};
    for (const auto& [name, id] : cases)
        EXPECT_EQ(Wire::AgreementNum(name), id) << name;
    // Nothing follows "C2Game" here, so it stays part of the name.
    EXPECT_NE(Wire::AgreementNum("FooC2Game"), 70822);

    // The server id lies above two 16-bit coordinates. The -1 is cut to FFFF and must not spill
    // into the id.
    EXPECT_EQ(Wire::ServerIdAndCoordinate(1, -1, 2), 0x1'FFFF'0002);
}

std::string WrittenBy(const Action<BinaryBuffer&>& write)
{
    BinaryBuffer buffer(64);
    write(buffer);
    return ToHex(std::span(*buffer.Buffer()).first(buffer.Position()));
}

BinaryBuffer Over(std::string_view hex)
{
    return BinaryBuffer(std::make_shared<Bytes>(FromHex(hex)));
}

TEST(BinaryBuffer, WritesEveryKindOfFieldByteForByte)
{
    OtherBinaryData other;
    other.showDes = "x";
    other.personConfig.des = "ab";
    const auto hex = [](const auto& value) { return WrittenBy([&](BinaryBuffer& buffer) { buffer.Write(value); }); };
    // A string's length takes four bytes and counts UTF-8 bytes, so "é" has 2. A list's count
    // takes one byte. The nested object in the last case is preceded by its size, 6: four bytes of
    // length and two of text.
    const std::pair<std::string, std::string_view> cases[] = {
        {hex(1), "01000000"},
        {hex(std::int64_t{-2}), "feffffffffffffff"},
        {hex(1.0f), "0000803f"},
        {hex(1.0), "000000000000f03f"},
        {hex("é"), "02000000 c3a9"},
        {hex(FromHex("ff")), "01000000 ff"},
        {hex(std::vector{1, 2}), "02 01000000 02000000"},
        {hex(std::vector<std::string>{"", "a"}), "02 00000000 01000000 61"},
        {hex(std::vector{other.personConfig}), "01 00000000 02000000 6162"},
        {WrittenBy([&](BinaryBuffer& buffer) { other.Serialize(buffer); }), "01000000 78 06000000 02000000 6162"},
    };
    for (const auto& [actual, expected] : cases)
        EXPECT_EQ(actual, Compact(expected));
}

TEST(BinaryBuffer, ReadsEveryKindOfField)
{
    // Each read starts where the one before ended, so one wrong width would spoil what follows.
    // The lone byte ff is not valid UTF-8 and is read as U+FFFD.
    BinaryBuffer buffer = Over("fe fe feff feff 0000803f 01 feffffffffffffff 02 01000000 02000000 01 01000000 ff"
                               "01000000 78 06000000 02000000 6162");
    EXPECT_EQ(buffer.ReadByte(), 254);
    EXPECT_EQ(buffer.ReadSbyte(), -2);
    EXPECT_EQ(buffer.ReadInt16(), -2);
    EXPECT_EQ(buffer.ReadUInt16(), 65534);
    EXPECT_EQ(buffer.ReadSingle(), 1);
    EXPECT_THAT(buffer.ReadInt64Array(), ElementsAre(-2));
    EXPECT_THAT(buffer.ReadInt32Array(), ElementsAre(1, 2));
    EXPECT_THAT(buffer.ReadStringArray(), ElementsAre("\uFFFD"));
    EXPECT_EQ(OtherBinaryData(buffer).personConfig.des, "ab");
    EXPECT_EQ(buffer.Position(), buffer.Length());
}

TEST(BinaryBuffer, RefusesWhatDoesNotFit)
{
    // A length of -1, a length far beyond the data, and a length field of which only two bytes
    // exist.
    for (const char* hex : {"ffffffff 61", "ffffff7f 61", "0200"})
        EXPECT_THROW(Over(hex).ReadString(), IndexOutOfRangeException) << hex;
    // The object's size of 4 covers only the string's length. The letter lies in the buffer but
    // outside the object, so it must not be read.
    EXPECT_THROW(Over("04000000 01000000 61").ReadData<PersonBinaryData>(), IndexOutOfRangeException);
    EXPECT_THAT([] { Over("00000000").ReadData<PersonBinaryData>(); },
                ThrowsWith<ArgumentOutOfRangeException>("(offset 0 count 0 buffer length 0"));
    // Limits of 99 given with a one-byte buffer do not make a four-byte read possible.
    EXPECT_THROW(BinaryBuffer(Over("00").Buffer(), 0, 99, 99, 0).ReadInt32(), IndexOutOfRangeException);

    // Room enough for both values, so the refusals come from their counts: 256 does not fit the
    // one-byte count of a list, and 65,536 is one beyond 16 bits. A refused write leaves the
    // position where it was.
    BinaryBuffer roomy(100'000);
    EXPECT_THROW(roomy.Write(std::vector<std::int32_t>(256)), ArgumentOutOfRangeException);
    EXPECT_THROW(roomy.Write(std::string(65'536, 'x')), ArgumentOutOfRangeException);
    EXPECT_EQ(roomy.Position(), 0);
}

} // namespace
