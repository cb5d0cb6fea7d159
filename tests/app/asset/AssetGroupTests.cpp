/*
 * Tests asset groups and the package manifests beneath them. The group tests serve five small
 * files through an asset manager and use the number of loaded bundles to tell when loads,
 * releases, stops and preloading hold or drop content. The manifest tests parse either handwritten
 * bytes or a source object run through the packer's encoder, then check lookups and refusals.
 * Loading goes on in tasks, so the tests await results, and some also step until no task is left
 * before they count bundles.
 */
#include "app/managers/asset/AssetManager.h"
#include "app/updater/PackageServices.h"
#include "engine/packages/Package.h"
#include "engine/scene/Template.h"
#include "tests/app/support/AppTest.h"
#include "tools/packer/Packing.h"

namespace
{

using namespace Engine;
using namespace Testing;
using TqGame::AOT::Asset::AssetGroup;
using TqGame::AOT::Asset::AssetManager;

struct AssetGroups : AppTest
{
    [[nodiscard]] static std::size_t Bundles() { return Packages::Default()->LoadedBundleCount(); }

    // The last two files form a chain: "e/unit" names "d/list.json", which names "a/one.txt".
    // Loading the unit therefore brings in three bundles, while "b/two" and "c/three" stand alone.
    AssetManager& Assets = StartAssets({{"a/one.txt", "1"},
                                        {"b/two.txt", "2"},
                                        {"c/three.txt", "3"},
                                        {"d/list.json", R"(["a/one.txt"])"},
                                        {"e/unit.template.json", R"({"name": "d/list.json"})"}});
    // Must stay below `Assets`: members are initialized in the order they are declared, and this
    // one is made by the manager.
    std::shared_ptr<AssetGroup> Group = Assets.CreateAssetGroup();
};

TEST_F(AssetGroups, HoldABundleAndItsDependenciesUntilTheLastReferenceGoes)
{
    const auto unit = Group->LoadAsset<Template>("e/unit");
    // The second load gives the same object but takes a reference of its own, which is why two
    // releases follow.
    EXPECT_EQ(Group->LoadAsset<Template>("e/unit"), unit);
    EXPECT_EQ(Bundles(), 3u);
    Group->ReleaseAsset("e/unit");
    Group->ReleaseAsset("e/unit");
    EXPECT_EQ(Bundles(), 0u);

    const auto first = Group->LoadAssetAsync<RawFile>("b/two");
    // Started before the first load has been awaited, so two requests for one location overlap;
    // both must end with the same object.
    const auto second = Group->LoadAssetAsync<RawFile>("b/two");
    EXPECT_EQ(AsText(Await(first)->Data), "2");
    EXPECT_EQ(Await(second), first.Result());
    Group->ReleaseAsset("b/two");
    // One of the two references is back and the other still holds the bundle, until the whole
    // group is released.
    EXPECT_EQ(Bundles(), 1u);
    Assets.ReleaseAssetGroup(Group);
    EXPECT_EQ(Bundles(), 0u);
}

TEST_F(AssetGroups, GiveNullForWhatCannotBeLoadedAndRememberThat)
{
    // An empty location gives null quietly: the error list at the end has no entry for it.
    EXPECT_EQ(Group->LoadAsset<RawFile>(""), nullptr);
    EXPECT_EQ(Await(Group->LoadAssetAsync<RawFile>("absent")), nullptr);
    EXPECT_EQ(Group->LoadAsset<RawFile>("absent"), nullptr);
    // The file exists, but its text "1" is no template. The failure is remembered for the
    // location, not for the type, so the raw load on the next line gives null as well.
    EXPECT_EQ(Group->LoadAsset<Template>("a/one"), nullptr);
    EXPECT_EQ(Group->LoadAsset<RawFile>("a/one"), nullptr);
    // Five loads leave two errors, because the repeated failures are answered from memory without
    // being logged again.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("The location is invalid : absent"), HasSubstr("a/one")));
}

TEST_F(AssetGroups, ALoadThatIsStoppedOrOutlivesItsGroupGivesNullAndHoldsNothing)
{
    std::stop_source stop;
    const auto stopped = Group->LoadAssetAsync<RawFile>("a/one", stop.get_token());
    stop.request_stop();
    // The result is read without awaiting: the stop request itself must complete the task.
    EXPECT_EQ(stopped.Result(), nullptr);

    const auto late = Group->LoadAssetAsync<RawFile>("b/two");
    Assets.ReleaseAssetGroup(Group);
    // The released group is handed out again as the same object, so a load begun in its earlier
    // use must not leave a reference in the new one.
    EXPECT_EQ(Assets.CreateAssetGroup(), Group);
    EXPECT_EQ(Await(late), nullptr);
    // The awaited null does not show that the work beneath has ended, so the bundles are counted
    // once no task is running.
    StepUntil([] { return RunningTaskCount() == 0; });
    EXPECT_EQ(Bundles(), 0u);
}

TEST_F(AssetGroups, PreloadingBoundsTheLoadsInFlightAndSurvivesARelease)
{
    auto preloading = Assets.CreatePreloadingGroup();
    preloading->AddRange(Lines{"a/one", "b/two", "c/three"});
    Task<> start = preloading->Start(2);
    // Added after the start, so it is not part of this run; no file has that name.
    preloading->Add("ignored");
    // The count already stands at the bound of 2 although no frame has been stepped since the
    // start; the third location is not yet counted.
    EXPECT_EQ(preloading->CompletedCount(), 2);
    Await(start);
    StepUntil([] { return Bundles() == 3; });
    // A preloaded asset is ready at once, even for another group. This also gives `Group` a
    // reference to "c/three".
    EXPECT_TRUE(Group->LoadAssetAsync<RawFile>("c/three").IsDone());

    preloading->AddRange(Lines{"d/list", "e/unit"});
    start = preloading->Start(1);
    // Released while its run is under way; the task of that run must still come to an end when
    // awaited below.
    Assets.ReleasePreloadingGroup(preloading);
    preloading = Assets.CreatePreloadingGroup();
    Await(start);
    preloading->Add("c/three");
    Await(preloading->Start(1));
    StepUntil([] { return RunningTaskCount() == 0; });
    // The one bundle left is "c/three", shared by `Group` and the new preloading run. Neither the
    // finished first run nor the interrupted second one holds anything more.
    EXPECT_EQ(Bundles(), 1u);
}

TEST_F(AssetGroups, AScrambledFileReadsPlainAlsoAfterASeek)
{
    // The key is 0x20, the bit by which upper and lower case differ in ASCII, so 'C' (0x43) reads
    // as 'c' (0x63).
    TqGame::AOT::BundleStream::KEY = ' ';
    TqGame::AOT::BundleStream stream(Folder().Write("file", "ABCDEF"));
    Bytes buffer(8, std::byte{'-'});
    stream.Seek(2);
    // Six bytes less the two skipped leave four; the rest of the buffer keeps its dashes.
    EXPECT_EQ(stream.Read(buffer).size(), 4u);
    EXPECT_EQ(AsText(buffer), "cdef----");
}

struct Manifests : EngineTest
{
    Manifests()
    {
        Source.IncludeAssetGUID = true;
        Source.LocationToLower = true;
        // The first two paths clash once lower-cased and stripped of their extensions, and the
        // third names bundle 5 where there is just bundle 0. Both are deliberate and used by the
        // lookup test.
        Source.AssetList = {
            {"", "UI/Icon.png", "g1", {"ui"}, 0}, {"", "UI/Icon.jpg", "g2", {}, 0}, {"", "x", "g3", {}, 5}};
        Source.BundleList.emplace_back().BundleName = "ui.bundle";
        Source.BundleList.back().FileHash = "ab12";
    }

    static std::unique_ptr<PackageManifest> Parse(std::string_view bytes)
    {
        auto manifest = std::make_unique<PackageManifest>();
        BufferReader reader(AsBytes(bytes));
        manifest->Read(reader);
        return manifest;
    }

    // Encodes `Source` anew at each call, so a test can change it and parse again.
    [[nodiscard]] std::unique_ptr<PackageManifest> Parse() const { return Parse(Packing::EncodeManifest(Source)); }

    PackageManifest Source;
};

TEST_F(Manifests, AreReadFromTheDocumentedBytes)
{
    using namespace std::string_literals;
    // The `s` suffix keeps the length, as a plain literal would end at its first zero byte. An
    // octal escape takes up to three digits, so text that begins with 0 to 7 must not directly
    // follow one. The bytes after the end are ignored.
    const auto manifest = Parse("SIGN\1\0F\2\0\0\1\0\0\0\1\0B\1\0P\1\0V"s +            // header
                                "\1\0\0\0\0\0\3\0a.b\0\0\1\0\1\0t\0\0\0\0"s +          // one asset
                                "\1\0\0\0\3\0x.y\7\0\0\0\1\0h\1\0c\1\0\0\0\1\0\0\0"s + // one bundle
                                "\1\0\0\1\0\0\0\0\0trailing"s);
    EXPECT_FALSE(manifest->EnableAddressable);
    EXPECT_EQ(manifest->PackageVersion, "V");
    const PackageBundle& bundle = manifest->GetMainPackageBundle(manifest->TryMappingToAssetPath("a"));
    EXPECT_EQ(bundle.FileName(), "x.y");
    EXPECT_EQ(bundle.EngineCRC, 7u);
    // The size is above 32 bits: a reader that took half of the field would give 1.
    EXPECT_EQ(bundle.FileSize, (1LL << 32) + 1);
    EXPECT_TRUE(bundle.Encrypted);
    EXPECT_THAT(manifest->GetAllDependencies("a.b"), ElementsAre(&bundle));
}

TEST_F(Manifests, FindAssetsByLocationGuidAndTag)
{
    const auto manifest = Parse();
    // Two paths that clash without their extensions are merely logged, and the first keeps the
    // short location, as the next check shows.
    EXPECT_THAT(Logged(), Contains("Location have existed : ui/icon"));
    EXPECT_EQ(manifest->TryMappingToAssetPath("Ui/ICON"), "UI/Icon.png");
    EXPECT_EQ(manifest->ConvertAssetGUIDToAssetInfo("g2", TypeOf<RawFile>()).GUID(), "[UI/Icon.jpg][Engine.RawFile]");
    EXPECT_EQ(manifest->ConvertAssetGUIDToAssetInfo("g9", {}).Error, "The assetGUID is invalid : g9");
    EXPECT_THAT(manifest->GetAssetsInfoByTags(Lines{"other", "ui"}), SizeIs(1));
    // Asking for one asset of a bundle lists all that share it, itself included.
    EXPECT_THAT(manifest->GetBundleIncludeAssets("UI/Icon.jpg"), ElementsAre("UI/Icon.png", "UI/Icon.jpg"));
    EXPECT_THAT([&] { std::ignore = manifest->GetMainPackageBundle("x"); },
                ThrowsWith<Exception>("Invalid bundle id : 5 Asset path : x"));

    for (const char* name : {"ab12.bundle", "ui.bundle", "ui_ab12.bundle"})
    {
        EXPECT_NE(Parse()->TryGetPackageBundleByFileName(name), nullptr) << name;
        // Steps through styles 0, 1 and 2, which name the file by hash, by bundle name and by
        // both. The last step leaves 3, which the check after the loop expects to be refused.
        ++Source.OutputNameStyle;
    }
    EXPECT_THAT([&] { return Parse(); }, ThrowsWith<Exception>("Invalid name style : 3"));
}

TEST_F(Manifests, AreRefusedWhenCutAnywhereOrWhenALocationRepeats)
{
    const std::string bytes = Packing::EncodeManifest(Source);
    // Each proper prefix must throw, from the empty one to the one a single byte short.
    for (std::size_t size = 0; size < bytes.size(); ++size)
        EXPECT_THROW(Parse(bytes.substr(0, size)), ArgumentOutOfRangeException) << size;

    // Equal to "UI/Icon.png" once lower-cased, extension included. Such a clash refuses the
    // manifest, unlike one of the short locations.
    Source.AssetList.push_back({"", "ui/icon.PNG", "g4", {}, 0});
    EXPECT_THAT([&] { return Parse(); }, ThrowsWith<Exception>("Location have existed : ui/icon.png"));
}

} // namespace
