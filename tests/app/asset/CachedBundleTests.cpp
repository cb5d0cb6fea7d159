#include "app/managers/asset/AssetManager.h"
#include "app/updater/PackageServices.h"
#include "engine/io/BufferReader.h"
#include "engine/io/Digest.h"
#include "engine/packages/PackageContent.h"
#include "tests/support/EngineTest.h"
#include "tools/packer/Packing.h"

namespace
{

using namespace Engine;
using namespace Testing;
using TqGame::AOT::Asset::AssetManager;

constexpr std::uint8_t k_Key = 7;

struct NoHost final : IRemoteServices
{
    [[nodiscard]] std::string GetRemoteMainURL(const std::string&) const override { return {}; }
    [[nodiscard]] std::string GetRemoteFallbackURL(const std::string&) const override { return {}; }
};

struct Case
{
    std::string Name;
    bool Encrypted;
    bool Async;
};

/// A content package of one bundle, fetched into the cache, whatever its pipeline.
class CachedBundle : public EngineTest, public testing::WithParamInterface<Case>
{
public:
    CachedBundle()
    {
        TqGame::AOT::BundleStream::KEY = k_Key;
        Packing::WriteContent(Host.Path(), "1", {{"a/one.txt", "one"}},
                              GetParam().Encrypted ? std::optional(k_Key) : std::nullopt);
        const Bytes bytes = File::ReadAll(Folder() / PackageManifest::ManifestFileName(Name(), "1"));
        BufferReader reader(bytes);
        Manifest->Read(reader);
        Storage.CacheFolder = Cache.Path();
        Storage.Hooks.Remote = std::make_shared<NoHost>();
        Storage.Hooks.Decryption = std::make_shared<TqGame::AOT::FileStreamDecryption>();
    }

    [[nodiscard]] static std::string Name() { return AssetManager::PackageName(); }
    [[nodiscard]] std::filesystem::path Folder() const { return Host / AssetManager::DefaultFolderName() / Name(); }
    [[nodiscard]] PackageBundle& Bundle() const { return Manifest->BundleList.at(0); }

    /// Caches the bundle's file under the name that the manifest gives it.
    void Fetch() const { std::filesystem::copy_file(Folder() / Bundle().FileName(), Storage.CachePath(Bundle())); }

    /// The file's text, read as the case says.
    [[nodiscard]] std::string Read()
    {
        PackageContent content(Manifest, Storage);
        const AssetBundle::Shared bundle =
            GetParam().Async ? Await(content.LoadBundleAsync(Bundle())) : content.LoadBundle(Bundle());
        return std::string(AsText(bundle->Entry("a/one.txt")));
    }

    TempFolder Host;
    TempFolder Cache;
    std::shared_ptr<PackageManifest> Manifest = std::make_shared<PackageManifest>();
    PackageStorage Storage;
};

TEST_P(CachedBundle, IsLoadedOnlyWithTheManifestsDigestAndIsDroppedWithoutIt)
{
    Fetch();
    EXPECT_EQ(Read(), "one");

    // A file of the right size and CRC whose SHA-256 is not the manifest's: a CRC can be matched on purpose.
    Bundle().FileHash = Digest::Of(DigestKind::Sha256, AsBytes("other")).ToHex();
    Fetch();
    ASSERT_TRUE(Storage.IsCached(Bundle()));
    EXPECT_THAT([this] { std::ignore = Read(); }, testing::ThrowsMessage<InvalidDataException>(HasSubstr("SHA-256")));
    EXPECT_FALSE(std::filesystem::exists(Storage.CachePath(Bundle())));
}

INSTANTIATE_TEST_SUITE_P(Pipelines, CachedBundle,
                         testing::Values(Case{"Plain", false, false}, Case{"PlainAsync", false, true},
                                         Case{"Encrypted", true, false}, Case{"EncryptedAsync", true, true}),
                         [](const auto& test) { return test.param.Name; });

} // namespace
