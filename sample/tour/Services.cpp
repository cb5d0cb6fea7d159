#include "engine/core/Application.h"
#include "engine/database/Database.h"
#include "engine/scene/SceneObject.h"
#include "sample/tour/Chapters.h"

namespace Sample
{
namespace
{

using namespace Engine;

constexpr std::string_view k_Dot = "Services/Mail/Dot";

void SeeTheDot(Tour& tour, const std::string& count)
{
    tour.Until("the red dot", [] { return static_cast<bool>(SceneObject::Find(k_Dot)); });
    tour.Step();
    Tour::Expect(Tour::TextOf("Services/Mail/Dot/Count") == count, "the red dot to count " + count);
    tour.Until("the music", [] { return Tour::Call<bool>("Sample.Services", "MusicPlays"); });
}

} // namespace

void Services(Tour& tour)
{
    Tour::Expect(Tour::Call<std::int64_t>("Sample.Services", "Starts") == 1, "the first start to be counted once");
    SeeTheDot(tour, "1");
    tour.Picture("services-reddot");

    // Another program holds the local database as the mail is read, and lets go just before the player quits: the
    // reading waits in memory, and the quit stores it, so the next start counts only its own letter.
    DbConnection other = DbConnection::Open(Application::Settings().DataFolder / "client.db");
    other.Execute("BEGIN EXCLUSIVE");
    tour.ExpectError("database is locked");
    const std::int32_t clicks = Tour::Call<std::int32_t>("Sample.Services", "Clicks");
    tour.Click("Services/Mail");
    tour.Until("the click to be heard",
               [clicks] { return Tour::Call<std::int32_t>("Sample.Services", "Clicks") > clicks; });
    tour.Until("the red dot to go", [] { return !SceneObject::Find(k_Dot); });
    other.Rollback();
}

void ServicesKept(Tour& tour)
{
    // The row of the first start is still there: one more start, and one more letter since the first was read.
    Tour::Expect(Tour::Call<std::int64_t>("Sample.Services", "Starts") == 2, "the row of the first start to be kept");
    SeeTheDot(tour, "1");
    tour.Picture("services-kept");
}

} // namespace Sample
