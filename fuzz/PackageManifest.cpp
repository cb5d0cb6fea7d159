// A package manifest as the host serves it, and the lookups that follow a successful read.

#include "engine/packages/PackageManifest.h"

#include "fuzz/Fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return Fuzz::Run([&] {
        Engine::BufferReader reader(Fuzz::Bytes(data, size));
        Engine::PackageManifest manifest;
        manifest.Read(reader);
        for (const Engine::PackageAsset& asset : manifest.AssetList)
        {
            (void)manifest.GetMainPackageBundle(asset.AssetPath);
            (void)manifest.GetAllDependencies(asset.AssetPath);
            (void)manifest.GetBundleIncludeAssets(asset.AssetPath);
        }
    });
}
