// A downloaded bundle whose checksum matches its manifest: what is left to go wrong is its index.

#include "engine/io/Integrity.h"
#include "engine/packages/AssetBundle.h"
#include "fuzz/Fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Fuzz::MemoryFile file;
    return Fuzz::Run([&] {
        const std::span<const std::byte> bytes = Fuzz::Bytes(data, size);
        Engine::FileStream stream(file.Hold(bytes));
        const Engine::AssetBundle::Shared bundle =
            Engine::AssetBundle::LoadFromStream(stream, Engine::Crc32(bytes), 64);
        (void)bundle->Entry("a");
    });
}
