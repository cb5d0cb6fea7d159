/*
 * Loads tables through ConfigManager from a local web server and compares the client's files and
 * the server's request counts with what was published. Publish packs one changeable item, one
 * constant table and an English text into the hosted folder, so publishing again makes exactly the
 * item out of date. Faulty answers and altered catalogues then show what is tried again, what
 * fails the load and which copy survives.
 */
#include "app/managers/config/ConfigManager.h"
#include "tests/app/support/AppTest.h"
#include "tests/support/WebServer.h"
#include "tools/packer/Packing.h"

namespace
{

using namespace Engine;
using namespace Testing;
using namespace TqGame::AOT;

const std::string k_Catalogue = "Config/Client/main/CATALOG";
const std::string k_Item = "Config/Client/cn/ui/item.bytes";

struct Tables : AppTest
{
    Tables() { Publish("one"); }

    void Publish(const std::string& item) const
    {
        Packing::WriteTables(Hosted.Path(), "main", {{"cn/ui/item.bytes", item}, {"same table.bytes", "same"}},
                             {{"en.txt", "hello"}});
    }

    void Load(const std::string& language = "en") { Await(Manager.Load(Host.Url("/Config"), "main", language)); }

    // Must stay ahead of Host, which is built from this folder's path.
    TempFolder Hosted;
    WebServer Host{Hosted.Path()};
    ConfigManager& Manager = Start<ConfigManager>();
};

TEST_F(Tables, OnlyThoseThatDifferAreFetched)
{
    EXPECT_THROW(Manager.LoadLocal("en"), ArgumentException);
    Load();
    EXPECT_EQ(Folder().Read(k_Item), "one");
    EXPECT_EQ(File::ReadText(Manager.DefaultLanguagePath()), "hello");
    EXPECT_THAT(Host.TakeRequests(), SizeIs(4));

    Publish("two");
    Load();
    EXPECT_EQ(Folder().Read(k_Item), "two");
    // The first load made four requests; this one needs just the catalogue and the changed item.
    EXPECT_EQ(Host.CountRequests(), 2);
    EXPECT_EQ(Manager.CurrentDownloadCount(), 2);
    EXPECT_EQ(Manager.TotalDownLoadCount(), 2);

    EXPECT_THROW(Load("fr"), KeyNotFoundException);
    Manager.LoadLocal("fr");
    EXPECT_EQ(Manager.DefaultLanguagePath(), Host.Url("/Config/Client/main/Languages/fr.bytes"));
}

TEST_F(Tables, AFailedFetchLeavesTheGoodCopy)
{
    // No earlier copy exists yet, so a failing catalogue fails the whole load.
    Host.Answer("CATALOG", {500, ""});
    EXPECT_THROW(Load(), FileNotFoundException);
    Host.ForgetAnswers();
    Load();

    Publish("two");
    for (const char* file : {"item.bytes", "CATALOG"})
    {
        for (const WebReply& reply :
             {WebReply{404, ""}, WebReply{500, "no"}, WebReply{200, "cut", WebReply::Fault::Cut}})
        {
            Host.Answer(file, reply);
            std::ignore = Host.TakeRequests();
            Load();
            // Five tries are made, then the load ends without an exception and the old item stays
            // in use.
            EXPECT_EQ(Host.CountRequests(file), 5);
            EXPECT_EQ(Folder().Read(k_Item), "one");
        }
    }
    EXPECT_THAT(Logged(), Contains("The maximum number of downloads exceeded:" + (Folder() / k_Item).string()));
}

TEST_F(Tables, AMalformedOrEscapingCatalogueFailsTheLoadAndIsNotKept)
{
    Load();
    const std::string good = Hosted.Read(k_Catalogue);
    // The replacements have ten characters like cn_ui_item, so the catalogue keeps its length and
    // differs in that name alone.
    const auto withPath = [&](const char* sameLength) { return ReplaceAll(good, "cn_ui_item", sameLength); };
    for (const std::string& bad :
         {good.substr(0, good.size() - 1), std::string("<html>Sign in</html>"), std::string(), std::string(8, '\xff'),
          withPath(".._.._item"), withPath("_tmp__item"), withPath("..\\..\\item")})
    {
        Hosted.Write(k_Catalogue, bad);
        std::ignore = Host.TakeRequests();
        EXPECT_THROW(Load(), InvalidDataException);
        // A malformed catalogue is not asked for again, and no table is fetched on its word.
        EXPECT_EQ(Host.CountRequests(), 1);
        EXPECT_EQ(Folder().Read(k_Catalogue), good);
    }
}

} // namespace
