#include "app/core/App.h"
#include "engine/core/Format.h"
#include "engine/graphics/GlObject.h"
#include "engine/http/Http.h"
#include "engine/scene/SceneObject.h"
#include "sample/tour/Chapters.h"

#include <malloc.h>

#include <fstream>
#include <iostream>

#ifdef __SANITIZE_ADDRESS__
// The address sanitizer's allocator takes the place of the C library's, and answers for itself.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace Sample
{
namespace
{

using namespace Engine;
using namespace TqGame::AOT;

/// What a process holds that a leak would grow.
struct Holdings
{
    std::int64_t ResidentKb = 0;
    std::int64_t LiveHeapKb = 0; ///< What the allocator has handed out and not had back.
    std::int64_t Threads = 0;
    std::int64_t Descriptors = 0;
    std::int64_t GlNames = 0;
};

std::int64_t EntriesIn(const std::filesystem::path& folder)
{
    return std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator());
}

std::int64_t LiveHeapKb()
{
#ifdef __SANITIZE_ADDRESS__
    return static_cast<std::int64_t>(__sanitizer_get_current_allocated_bytes() / 1024);
#else
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<std::int64_t>((heap.uordblks + heap.hblkhd) / 1024);
#endif
}

Holdings Measure()
{
    std::int64_t pages = 0;
    std::int64_t resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return {.ResidentKb = resident * (sysconf(_SC_PAGESIZE) / 1024),
            .LiveHeapKb = LiveHeapKb(),
            .Threads = EntriesIn("/proc/self/task"),
            .Descriptors = EntriesIn("/proc/self/fd") - 1, // the iterator's own
            .GlNames = static_cast<std::int64_t>(GlObject::LiveCount())};
}

bool InTheGame(std::int32_t entries)
{
    return !SceneObject::Find("App/Loading") && Tour::Call<std::int32_t>("Sample.Main", "Entries") >= entries;
}

/// A battle, a dropped and restored connection with a request across it, and a restart of the game.
void PlayARound(Tour& tour, std::int32_t round)
{
    const Handle<SceneObject> interface = SceneObject::Find("UIRoot");
    interface->SetActive(false);
    Tour::Call("Sample.Battle", "Play", Action<float>(&tour, &Tour::Step),
               Action<const std::string&>([](const std::string&) {}));
    interface->SetActive(true);

    Tour::Expect(tour.Await(Http::PostForm(tour.Server() + "/game/drop", {})).Succeeded(), "the connection dropped");
    tour.Await(Tour::Call<Task<>>("Sample.Online", "Light"));

    App::RestartGame();
    tour.Until("the game to be entered again", [round] { return InTheGame(round + 1); });
}

} // namespace

void ReachTheGame(Tour& tour)
{
    tour.Until("the game or the offer of a download", [] { return SceneObject::Find("Loading/Box") || InTheGame(1); });
    if (SceneObject::Find("Loading/Box"))
        tour.Click("Box/Confirm");
    tour.Until("the game to be entered", [] { return InTheGame(1); });
    Tour::Expect(Tour::Call<std::int64_t>("Sample.Services", "Starts") >= 1, "the start to be counted");
    // Every start brings a letter, and these runs read none.
    tour.Until("the mail's red dot", [] { return static_cast<bool>(SceneObject::Find("Services/Mail/Dot")); });
}

void PlayRounds(Tour& tour, std::int32_t rounds)
{
    ReachTheGame(tour);
    tour.Await(Tour::Call<Task<>>("Sample.Online", "Light"));

    // The first rounds fill the pools and caches; from then on nothing may grow.
    constexpr std::int32_t k_WarmRounds = 2;
    std::optional<Holdings> warm;
    for (std::int32_t round = 1; round <= rounds; ++round)
    {
        PlayARound(tour, round);
        if (round == std::min(k_WarmRounds, rounds))
            warm = Measure();
    }

    const Holdings last = Measure();
    std::cout << Format("After {0} rounds: {1} KB of live heap ({2} after round {3}), {4} KB resident ({5}), {6} "
                        "threads ({7}), {8} descriptors ({9}), {10} GL names ({11}).\n",
                        rounds, last.LiveHeapKb, warm->LiveHeapKb, std::min(k_WarmRounds, rounds), last.ResidentKb,
                        warm->ResidentKb, last.Threads, warm->Threads, last.Descriptors, warm->Descriptors,
                        last.GlNames, warm->GlNames);
    // A connection or a worker may be on its way in or out at either moment; a leak of one a round soon passes this.
    constexpr std::int64_t k_InPassing = 2;
    Tour::Expect(last.Threads <= warm->Threads + k_InPassing, "no more threads than after the first rounds");
    Tour::Expect(last.Descriptors <= warm->Descriptors + k_InPassing,
                 "no more descriptors than after the first rounds");
    Tour::Expect(last.GlNames <= warm->GlNames, "no more GL names than after the first rounds");
    // The live heap is the measure of a leak: it moves by a megabyte or two with what is in flight at the moment of
    // measuring, so a leak of 40 KB a round passes this in a hundred rounds.
    constexpr std::int64_t k_LiveHeapSlackKb = 4 * 1024;
    Tour::Expect(last.LiveHeapKb <= warm->LiveHeapKb + k_LiveHeapSlackKb, "the live heap to stay flat");
    // The resident pages also hold what the heap does not: the Java heap, the driver's mappings. They swing by more,
    // as a graphics driver that draws in software allocates and frees tens of megabytes in every frame and the
    // allocator keeps some of that for the next; so this only catches what grows outside the heap.
    constexpr std::int64_t k_ResidentSlackKb = 32 * 1024;
    Tour::Expect(last.ResidentKb <= warm->ResidentKb + k_ResidentSlackKb, "memory to stay flat");
}

} // namespace Sample
