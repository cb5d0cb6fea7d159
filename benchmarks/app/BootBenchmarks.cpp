/*
 * Measures start-up work: package downloads beside a bare libcurl loop, the heap that one large
 * download takes, the manager tick with many registered objects, and the parsing of a large
 * manifest. For the downloads, a package is written to a temporary folder, served by a web server
 * in this process, and fetched while the benchmark steps the runtime by hand. Both download paths
 * empty the same cache folder first and fetch the same files, which is what lets their times be
 * divided.
 */
#include "app/managers/update/UpdateManager.h"
#include "app/updater/PackageServices.h"
#include "benchmarks/support/Allocations.h"
#include "engine/core/Format.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/io/Digest.h"
#include "engine/packages/Package.h"
#include "engine/runtime/Runtime.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WebServer.h"
#include "tools/packer/Packing.h"

#include <curl/curl.h>
#include <malloc.h>

namespace
{

using namespace Engine;
using namespace TqGame::AOT;
using Clock = std::chrono::steady_clock;

constexpr std::int32_t k_Parallel = 10;

/// A package of `count` different files on a loopback host, and a runtime that has its manifest.
class Hosted
{
public:
    Hosted(int count, std::size_t size)
    {
        Packing::Files files;
        for (int index = 0; index < count; ++index)
        {
            const std::string name = std::to_string(index);
            // The index in front makes each content different at the same length: file 42 is "42"
            // and then size - 2 times an x. The size must be at least the number of digits, as the
            // unsigned subtraction would wrap.
            files[name] = name + std::string(size - name.size(), 'x');
        }
        Packing::WriteRawFiles(m_Host.Path(), "P", "1", files);
        for (const auto& entry : std::filesystem::directory_iterator(m_Host / "Assets/P"))
        {
            // The bare loop fetches exactly this list, and Download() checks its own file count
            // against it.
            if (entry.path().extension() == ".raw")
                Urls.push_back(m_Server.Url("/" + entry.path().filename().string()));
        }

        Finish(m_Package.InitializeAsync({.Remote = std::make_shared<RemoteServices>(m_Server.Url(), m_Server.Url())}));
        Finish(m_Package.UpdatePackageManifestAsync("1", false, 60));
    }

    /// Into an empty cache, with the frame rate uncapped. Returns the seconds it took.
    double Download()
    {
        // Files left from the last round would not need fetching again. The clock starts after the
        // removal, so clearing up is not measured.
        std::filesystem::remove_all(m_Data / "Assets");
        const Clock::time_point start = Clock::now();
        const std::shared_ptr<Downloader> downloader = m_Package.CreateDownloader({.MaxParallel = k_Parallel});
        Finish(downloader->Begin());
        // A download that covered fewer files would look fast, so a wrong count is treated as a
        // failure too.
        if (!downloader->Succeeded() || downloader->TotalDownloadCount() != std::ssize(Urls))
            throw IOException("The download failed: " + downloader->Error());
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

    [[nodiscard]] std::filesystem::path Scratch() const { return m_Data / "Assets"; }

    std::vector<std::string> Urls;

private:
    void Finish(const TaskBase& task)
    {
        // Waits by running frames on this thread, so the loop keeps turning while the task is
        // under way.
        while (!task.IsDone())
            m_Runtime.Step(0);
    }

    // The order of these members matters: the server and the runtime are built from the two
    // folders, and destruction in reverse order removes the folders last.
    Testing::TempFolder m_Host;
    Testing::TempFolder m_Data;
    Testing::WebServer m_Server{m_Host / "Assets/P"};
    Runtime m_Runtime{{.DataFolder = m_Data.Path()}};
    Package m_Package{"P", "Assets"};
};

/// The least that does the same job: libcurl writing the files, and their SHA-256.
double DownloadBare(const Hosted& hosted)
{
    struct Output
    {
        File Stored;
        Hasher Sha256{DigestKind::Sha256};
    };
    // It needs the pointer type, because curl_easy_setopt is variadic and could not convert a
    // lambda. Returning the full count tells libcurl that all was taken; another number would
    // abort the transfer.
    const curl_write_callback keep = [](char* data, std::size_t, std::size_t count, void* output) {
        static_cast<Output*>(output)->Stored.Write(AsBytes({data, count}));
        static_cast<Output*>(output)->Sha256.Add(AsBytes({data, count}));
        return count;
    };

    std::filesystem::remove_all(hosted.Scratch());
    std::filesystem::create_directories(hosted.Scratch());
    const Clock::time_point start = Clock::now();
    CURLM* multi = curl_multi_init();
    std::map<CURL*, Output> running;
    // Goes on while a file is waiting or a transfer is running. Of 500 files the first pass starts
    // 10, and each one that finishes makes room for another in the next pass.
    for (std::size_t next = 0; next < hosted.Urls.size() || !running.empty();)
    {
        for (; next < hosted.Urls.size() && running.size() < k_Parallel; ++next)
        {
            CURL* easy = curl_easy_init();
            // A map never moves its nodes, so the address given to libcurl below stays valid while
            // other transfers come and go.
            Output& output = running.emplace(easy, File::Create(hosted.Scratch() / std::to_string(next))).first->second;
            curl_easy_setopt(easy, CURLOPT_URL, hosted.Urls[next].c_str());
            curl_easy_setopt(easy, CURLOPT_NOPROXY, "*");
            curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, keep);
            curl_easy_setopt(easy, CURLOPT_WRITEDATA, &output);
            curl_multi_add_handle(multi, easy);
        }

        int count = 0;
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        curl_multi_perform(multi, &count);
        while (const CURLMsg* message = curl_multi_info_read(multi, &count))
        {
            if (message->data.result != CURLE_OK)
                throw IOException(curl_easy_strerror(message->data.result));
            // Copied out first, since the message is no longer valid once its handle has been
            // removed.
            CURL* easy = message->easy_handle;
            // Extracting the node frees the slot and destroys the output, and finishing the hash
            // here keeps its cost within the measured time.
            benchmark::DoNotOptimize(running.extract(easy).mapped().Sha256.Finish());
            curl_multi_remove_handle(multi, easy);
            curl_easy_cleanup(easy);
        }
    }
    curl_multi_cleanup(multi);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void Download500FilesOf256KB(benchmark::State& state)
{
    Hosted hosted(500, 256 << 10);
    double ours = 0;
    double bare = 0;
    for (auto _ : state)
    {
        const double seconds = hosted.Download();
        // Only our own download counts as the benchmark's time. The bare one shows up in the ratio
        // alone: 2.5 seconds against 2 would give 1.25.
        state.SetIterationTime(seconds);
        ours += seconds;
        bare += DownloadBare(hosted);
    }
    state.counters["x_bare_curl"] = ours / bare;
}
BENCHMARK(Download500FilesOf256KB)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

/// The most heap in use during the download, beyond that before it. The host, in the same process, streams too.
void DownloadOneFileOfMegabytes(benchmark::State& state)
{
    Hosted hosted(1, static_cast<std::size_t>(state.range(0)) << 20);
    // Large blocks get their own memory mappings, which malloc counts apart from its arenas, so
    // both numbers are added.
    const auto heap = [] { return static_cast<double>(mallinfo2().uordblks + mallinfo2().hblkhd); };
    const double before = heap();
    double peak = before;
    // Samples once per update, so a peak that comes and goes between two updates is not seen.
    FrameLoop::On(Phase::Update).Add([&] { peak = std::max(peak, heap()); });
    for (auto _ : state)
        state.SetIterationTime(hosted.Download());
    state.counters["peak_KB"] = (peak - before) / 1024;
}
// With 4 and 256 megabytes, the two peaks show whether memory use grows with the size of the file.
BENCHMARK(DownloadOneFileOfMegabytes)->Arg(4)->Arg(256)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

template <int Rate>
struct Scheduled final : Update::IUpdate, Update::IFixedUpdate
{
    std::int32_t FrameRate() const override { return Rate; }
    void Update(float deltaTime) override { Time += deltaTime; }
    void FixedUpdate(float deltaTime) override { Time += deltaTime; }

    float Time = 0;
};

void ManagerTickWith5000Objects(benchmark::State& state)
{
    Runtime runtime;
    Log::SetEcho(false);
    const ManagerType type = ManagerType::Of<Update::UpdateManager>();
    auto& scheduler = static_cast<Update::UpdateManager&>(*ManagerBase::AddManager(nullptr, type));
    ManagerBase::StartManager(type);
    Log::SetEcho(true);
    std::vector<Scheduled<60>> fast(4000);
    std::vector<Scheduled<10>> slow(1000);
    // The scheduler gets references to the elements, so the vectors have their full size from the
    // start and must not grow while it is registered.
    for (auto& object : fast)
        scheduler.RegisterHandle(object);
    for (auto& object : slow)
        scheduler.RegisterHandle(object);

    runtime.Step(1.0f / 60);
    Benchmarks::MeasureWarm(state, ManagerBase::Update);
    // A tick that reached nobody would be quick and meaningless; a time still at 0 gives that
    // away.
    if (fast.back().Time == 0 || slow.back().Time == 0)
        state.SkipWithError("The objects were not updated.");
    ManagerBase::RemoveManager(type);
}
BENCHMARK(ManagerTickWith5000Objects)->Unit(benchmark::kMicrosecond);

void ParseManifestOf20000Assets(benchmark::State& state)
{
    constexpr int k_PerBundle = 20;
    PackageManifest source;
    source.EnableAddressable = true;
    for (int index = 0; index < 20'000; ++index)
    {
        // Twenty assets in a row share a bundle, which makes 1,000 bundles. Asset 45 belongs to
        // bundle 2 and gets the address "units/army2/soldier45".
        const int bundle = index / k_PerBundle;
        const std::string address = Format("units/army{0}/soldier{1}", bundle, index);
        source.AssetList.push_back({.Address = address, .AssetPath = address + ".template.json", .BundleID = bundle});
        // Only the first asset of a bundle adds it, so asset 40 adds bundle 2 and a BundleID is
        // also the position in BundleList.
        if (index % k_PerBundle != 0)
            continue;
        source.BundleList.emplace_back().BundleName = Format("army{0}.bundle", bundle);
        source.BundleList.back().FileHash = Digest::Of(DigestKind::Sha256, AsBytes(address)).ToHex();
    }

    const std::string bytes = Packing::EncodeManifest(source);
    for (auto _ : state)
    {
        // Both the reader and the manifest are new each time, so reading starts at the first byte
        // and no entries pile up.
        BufferReader reader(AsBytes(bytes));
        PackageManifest().Read(reader);
    }
}
BENCHMARK(ParseManifestOf20000Assets)->Unit(benchmark::kMillisecond);

} // namespace
