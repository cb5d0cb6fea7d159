// The token of a login answer: a counted opaque part, then the record of the game server and the player.

#include "fuzz/Fuzz.h"
#include "net/client/Token.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return Fuzz::Run([&] { (void)TqGame::Net::Token::Parse(Fuzz::Bytes(data, size)); });
}
