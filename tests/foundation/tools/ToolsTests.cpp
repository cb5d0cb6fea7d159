/*
 * Tests helpers for paths, hashes, folders and archives on real files in a temporary folder.
 * Failures take two forms, and the tests keep them apart: some calls log or return false, while
 * extraction throws. Beyond the result, the tests check what is left on disk, such as files copied
 * before a failure or an archive that a refused call must not touch.
 */
#include "engine/io/Zip.h"
#include "foundation/tools/CryptographyUtility.h"
#include "foundation/tools/FileUtility.h"
#include "foundation/tools/PathUtility.h"
#include "foundation/tools/ZipUtility.h"
#include "tests/support/EngineTest.h"

namespace
{

namespace fs = std::filesystem;
using namespace Engine;
using namespace TqGame::Tools;
using namespace Testing;
using ToolsTest = EngineTest;

TEST(PathUtility, RespectsSegmentBoundaries)
{
    using namespace PathUtility;
    // A prefix counts only at a folder boundary: "D:/data" is not a parent of "D:/database/x",
    // which comes back whole with forward slashes. Likewise a dot in a folder name starts no
    // extension, and just the last extension is cut.
    const std::pair<std::string, std::string_view> cases[] = {
        {GetRelativePath("D:\\data\\x\\y.txt", "D:/data"), "x/y.txt"},
        {GetRelativePath("D:/data//x", "D:\\data\\"), "x"},
        {GetRelativePath("D:/data", "D:/data"), ""},
        {GetRelativePath("D:\\database\\x", "D:/data"), "D:/database/x"},
        {RemoveExtension("maps.old/file"), "maps.old/file"},
        {RemoveExtension("maps.old/file.a.b"), "maps.old/file.a"},
        {RemoveExtension(""), ""},
    };
    for (const auto& [actual, expected] : cases)
        EXPECT_EQ(actual, expected);
}

TEST_F(ToolsTest, HashesMatchKnownDigests)
{
    // The SHA-1 of "abc" starts with the bytes A9 99 3E 36; read with the lowest byte first they
    // make 0x363E99A9, which is 910072233.
    EXPECT_EQ(CryptographyUtility::ComputeSha1("abc"), 910072233);
    // Read permission alone has to be enough for hashing.
    fs::permissions(Folder().Write("file", "abc"), fs::perms::owner_read);
    EXPECT_EQ(FileUtility::GetFileMD5(Folder() / "file"), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_FALSE(FileUtility::GetFileMD5(Folder() / "missing"));

    // A running program cannot be opened for writing, not even by the superuser.
    EXPECT_THAT(FileUtility::GetFileMD5(fs::read_symlink("/proc/self/exe")), testing::Optional(testing::SizeIs(32)));
}

TEST_F(ToolsTest, WalksLevelByLevelUntilTheCallbackThrows)
{
    for (const char* name : {"a/b/c/3", "a/1", "0", "a/b/2"})
        Folder().Write(name, "");
    std::string order;
    FileUtility::ProcessFile(Folder().Path(), [&](const std::string& path) {
        // The name is added before the check, so the third file is still recorded and the fourth
        // is never reached. The exception ends the walk and is logged, not passed on.
        if ((order += path.back()).size() == 3)
            throw IOException("enough");
    });
    EXPECT_EQ(order, "012");
    EXPECT_THAT(TakeErrors(), SizeIs(1));
}

TEST_F(ToolsTest, CopyFolderCopiesTheRestAndReportsAFailedSubfolder)
{
    for (const char* name : {"from/top", "from/bad/x", "from/good/y"})
        Folder().Write(name, "new");
    // A plain file named "bad" stands where a folder has to go, which makes that one subfolder
    // fail.
    for (const char* name : {"to/top", "to/other", "to/bad"})
        Folder().Write(name, "old");

    EXPECT_FALSE(FileUtility().CopyFolder(Folder() / "from", Folder() / "to"));
    EXPECT_THAT(TakeErrors(), SizeIs(1));
    EXPECT_EQ(Folder().Read("to/top") + Folder().Read("to/good/y") + Folder().Read("to/other"), "newnewold");

    // The target lies inside the source, so the copy must not descend into what it is just
    // creating.
    EXPECT_TRUE(FileUtility().CopyFolder(Folder() / "from", Folder() / "from/good/copy"));
    EXPECT_EQ(Folder().Read("from/good/copy/good/y"), "new");
    EXPECT_FALSE(fs::exists(Folder() / "from/good/copy/good/copy"));
}

TEST_F(ToolsTest, AnArchiveRoundTripsAndARefusedCreateLeavesItAlone)
{
    const std::string large(100'000, 'z');
    const std::vector<std::string> files = {Folder().Write("in/地图/a.txt", large), Folder().Write("in/empty", "")};
    const fs::path archive = Folder() / "a.zip";
    ASSERT_TRUE(ZipUtility::Create(archive, Folder() / "in", files));
    EXPECT_LT(fs::file_size(archive), 1000u);

    EXPECT_FALSE(ZipUtility::Create(archive, Folder() / "missing", files));
    // The first file is valid and the second is missing; the old archive must survive even this
    // late failure, as the extraction below shows.
    EXPECT_FALSE(ZipUtility::Create(archive, Folder() / "in", std::vector<std::string>{files[0], "missing"}));
    EXPECT_TRUE(ZipUtility::Extract(archive, Folder() / "out"));
    EXPECT_EQ(Folder().Read("out/地图/a.txt"), large);
    EXPECT_EQ(Folder().Read("out/empty"), "");

    // An empty list is no failure: it replaces the archive with one that has no entries.
    EXPECT_TRUE(ZipUtility::Create(archive, Folder() / "in", {}));
    EXPECT_EQ(ZipReader(archive).EntryCount(), 0u);
}

TEST_F(ToolsTest, AnEntryCannotLeaveTheTargetFolder)
{
    const fs::path content = Folder().Write("content", "x");
    fs::create_directories(Folder() / "out");
    // The link points to the parent folder, so "link/escaped" would land outside the target
    // without any "..".
    fs::create_directory_symlink(Folder().Path(), Folder() / "out/link");
    for (const std::string& name :
         Lines{"../escaped", "a/../../escaped", "..\\escaped", "link/escaped", Folder() / "escaped"})
    {
        ZipWriter writer(Folder() / "a.zip", 6);
        writer.AddFile("before", content);
        writer.AddFile(name, content);
        writer.Finish();
        EXPECT_THAT([&] { ZipUtility::Extract(Folder() / "a.zip", Folder() / "out"); },
                    ThrowsWith<InvalidDataException>(name));
        // The entry ahead of the refused one has been written. Removing it proves this and
        // prepares the next round.
        EXPECT_TRUE(fs::remove(Folder() / "out/before"));
        EXPECT_FALSE(fs::exists(Folder() / "escaped")) << name;
    }
}

TEST_F(ToolsTest, AMissingOrDamagedArchiveIsRefused)
{
    const auto extract = [&] { ZipUtility::Extract(Folder() / "a.zip", Folder() / "out"); };
    EXPECT_THAT(extract, ThrowsWith<FileNotFoundException>("未能找到文件 '"));

    // At level 0 the content is stored as it is, so the text "payload" can be found and altered in
    // the archive.
    ZipWriter writer(Folder() / "a.zip", 0);
    writer.AddFile("entry", Folder().Write("content", "payload"));
    writer.Finish();
    const std::string sound = Folder().Read("a.zip");
    // The changed letter keeps the length, so the checksum has to catch it; cutting 9 bytes breaks
    // the end record, and an empty file has none.
    for (const std::string& damaged :
         {ReplaceAll(sound, "payload", "pAyload"), sound.substr(0, sound.size() - 9), std::string()})
    {
        Folder().Write("a.zip", damaged);
        EXPECT_THROW(extract(), InvalidDataException);
    }
}

} // namespace
