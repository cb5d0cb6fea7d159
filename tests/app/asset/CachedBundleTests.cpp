#include "app/managers/asset/AssetManager.h"
#include "app/updater/PackageServices.h"
#include "engine/io/BufferReader.h"
#include "engine/io/Digest.h"
#include "engine/packages/PackageContent.h"
#include "tests/support/EngineTest.h"
#include "tools/packer/Packing.h"

#include <array>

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

/// Where a decryption service looks before it reads the bundle from the start.
enum class Peek
{
    None,
    Head,
    Tail,
};

/// Opens encrypted bundles as the game's service does, after reading a few bytes at the head or the tail of the file
/// and seeking back to the start: a service may check a header or a trailer first.
class PeekingDecryption final : public IDecryptionServices
{
public:
    explicit PeekingDecryption(Peek peek) : m_Peek(peek) {}

    AssetBundle::Shared LoadAssetBundle(const DecryptFileInfo& file, std::shared_ptr<FileStream>& stream) override
    {
        stream = Open(file);
        return AssetBundle::LoadFromStream(*stream, file.ContentCRC, k_BufferSize);
    }

    Task<AssetBundle::Shared> LoadAssetBundleAsync(const DecryptFileInfo& file,
                                                   std::shared_ptr<FileStream>& stream) override
    {
        stream = Open(file);
        return AssetBundle::LoadFromStreamAsync(stream, file.ContentCRC, k_BufferSize);
    }

private:
    static constexpr std::uint32_t k_BufferSize = 1024;
    static constexpr std::uint64_t k_PeekSize = 4;

    [[nodiscard]] std::shared_ptr<FileStream> Open(const DecryptFileInfo& file) const
    {
        auto stream = std::make_shared<TqGame::AOT::BundleStream>(file.FileLoadPath);
        stream->Seek(m_Peek == Peek::Tail ? stream->Size() - k_PeekSize : 0);
        std::array<std::byte, k_PeekSize> peeked{};
        std::ignore = stream->Read(peeked);
        stream->Seek(0);
        return stream;
    }

    Peek m_Peek;
};

struct Case
{
    std::string Name;
    bool Encrypted;
    bool Async;
    Peek Peeks = Peek::None;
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
        if (GetParam().Peeks == Peek::None)
            Storage.Hooks.Decryption = std::make_shared<TqGame::AOT::FileStreamDecryption>();
        else
            Storage.Hooks.Decryption = std::make_shared<PeekingDecryption>(GetParam().Peeks);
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
    EXPECT_TRUE(Storage.IsCached(Bundle()));

    // A file of the right size and CRC whose SHA-256 is not the manifest's: a CRC can be matched on purpose.
    Bundle().FileHash = Digest::Of(DigestKind::Sha256, AsBytes("other")).ToHex();
    Fetch();
    ASSERT_TRUE(Storage.IsCached(Bundle()));
    EXPECT_THAT([this] { std::ignore = Read(); }, testing::ThrowsMessage<InvalidDataException>(HasSubstr("SHA-256")));
    EXPECT_FALSE(std::filesystem::exists(Storage.CachePath(Bundle())));
}

INSTANTIATE_TEST_SUITE_P(Pipelines, CachedBundle,
                         testing::Values(Case{"Plain", false, false}, Case{"PlainAsync", false, true},
                                         Case{"Encrypted", true, false}, Case{"EncryptedAsync", true, true},
                                         Case{"EncryptedAfterAPeekAtItsHead", true, false, Peek::Head},
                                         Case{"EncryptedAsyncAfterAPeekAtItsHead", true, true, Peek::Head},
                                         Case{"EncryptedAfterAPeekAtItsTail", true, false, Peek::Tail},
                                         Case{"EncryptedAsyncAfterAPeekAtItsTail", true, true, Peek::Tail}),
                         [](const auto& test) { return test.param.Name; });

} // namespace
