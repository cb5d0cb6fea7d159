// Stands in for libFuzzer where the fuzz targets are built as tests: it feeds them every file of the folders it is
// given, in name order, so that each kept case is replayed.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace
{

std::vector<std::filesystem::path> CasesIn(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> cases;
    if (std::filesystem::is_regular_file(folder))
        cases.push_back(folder);
    else if (std::filesystem::is_directory(folder))
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            if (entry.is_regular_file())
                cases.push_back(entry.path());
    std::ranges::sort(cases);
    return cases;
}

} // namespace

int main(int argc, char** argv)
{
    std::size_t replayed = 0;
    for (int i = 1; i < argc; ++i)
        for (const std::filesystem::path& file : CasesIn(argv[i]))
        {
            std::ifstream stream(file, std::ios::binary);
            const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(stream), {}};
            LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
            ++replayed;
        }

    std::printf("Replayed %zu cases.\n", replayed);
    return replayed == 0 ? 1 : 0;
}
