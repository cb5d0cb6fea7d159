// The login service's answer to a login form: its state and, once accepted, the server time and the token.

#include "app/managers/network/LoginAnswer.h"

#include "fuzz/Fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return Fuzz::Run([&] { (void)TqGame::AOT::Net::LoginAnswer::Parse(Fuzz::Text(data, size)); });
}
