// The catalogue of the configuration tables, fetched from the asset host.

#include "app/managers/config/ResourceData.h"
#include "engine/io/File.h"
#include "fuzz/Fuzz.h"

#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("fuzz-catalogue-" + std::to_string(getpid()));
    return Fuzz::Run([&] {
        Engine::File::Create(file).Write(Fuzz::Bytes(data, size));
        (void)TqGame::AOT::TagData::ReadCatalogue("default", file);
    });
}
