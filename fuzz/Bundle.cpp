// A downloaded bundle whose checksum matches its manifest: what is left to go wrong is its index.

#include "engine/io/File.h"
#include "engine/io/Integrity.h"
#include "engine/packages/AssetBundle.h"
#include "fuzz/Fuzz.h"

#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("fuzz-bundle-" + std::to_string(getpid()));
    return Fuzz::Run([&] {
        const std::span<const std::byte> bytes = Fuzz::Bytes(data, size);
        Engine::File::Create(file).Write(bytes);
        Engine::FileStream stream(file);
        const Engine::AssetBundle::Shared bundle =
            Engine::AssetBundle::LoadFromStream(stream, Engine::Crc32(bytes), 64);
        (void)bundle->Entry("a");
    });
}
