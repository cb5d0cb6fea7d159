// The catalogue of the configuration tables, fetched from the asset host.

#include "app/managers/config/ResourceData.h"
#include "fuzz/Fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Fuzz::MemoryFile file;
    return Fuzz::Run([&] { (void)TqGame::AOT::TagData::ReadCatalogue("default", file.Hold(Fuzz::Bytes(data, size))); });
}
