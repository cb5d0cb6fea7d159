#include "app/managers/sdk/SDKSettings.h"
#include "engine/core/Application.h"
#include "engine/core/ScopeExit.h"
#include "engine/io/PackagedFiles.h"
#include "engine/packages/SceneLoader.h"
#include "engine/scene/SceneObject.h"
#include "sample/launcher/Process.h"
#include "sample/server/Address.h"
#include "sample/standin/StandIn.h"
#include "sample/tour/Chapters.h"

#include <CLI/CLI.hpp>
#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <iostream>

namespace
{

using namespace Engine;
using Path = std::filesystem::path;

const Path k_Built = SAMPLE_FOLDER;

struct Options
{
    Path Tour;
    Path Data;
    std::string Server;
    int PicturesBefore = 0; ///< Not 0 in the tour's second start.
    bool ReachGame = false;
    int Rounds = 0;
    std::vector<std::string> ExpectedErrors; ///< Each must be logged once, and no other error may be.
};

Path Program(std::string_view name)
{
    return std::filesystem::read_symlink("/proc/self/exe").replace_filename(name);
}

RuntimeOptions Describe(const Options& options)
{
    const bool played = options.Tour.empty() && !options.ReachGame && options.Rounds == 0;
    // A window turns Ctrl-C and SIGTERM into a quit, which ends its frame loop. The off-screen runs step their own
    // frames and would never see one, so there the signals keep their usual effect and end the process at once.
    if (!played)
        setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
    return {.Output = played ? Display::Window : Display::Offscreen, .Title = "Sample", .DataFolder = options.Data};
}

/// All that an application has to do: say where its files are, and load the scene that holds the app object.
void Boot(const Options& options)
{
    // The server's port is another in every run, so the game is told of it before it can ask.
    File::WriteAtomically(options.Data / "config.ini",
                          AsBytes(Sample::ConfigurationFor(k_Built / "packaged/config.ini", options.Server)));

    // The stand-ins of the maker's SDK and of the outside services, and a geolocation service on the same server.
    StandIn::StartJava();
    StandIn::InstallServices();
    const Handle<SceneObject> settings = SceneObject::Create("SDKSettings");
    settings->AddComponent<TqGame::AOT::SDK::SDKSettings>()->Settings.GeolocationHost = options.Server;
    settings->KeepAcrossScenes();

    Application::Settings().Version = "1.0";
    Application::Settings().PackagedRoot = k_Built / "packaged";
    PackagedFiles::Initialize();
    SceneLoader::Load("boot");
}

int PlayInWindow(const Options& options)
{
    const ScopeExit stopJava(StandIn::StopJava); // after the runtime, which may still hold Java objects
    Runtime runtime(Describe(options));
    Boot(options);
    return runtime.Run();
}

/// Returns the number of the last picture.
int PlayChapters(const Options& options, std::span<const Sample::Chapter> chapters)
{
    const ScopeExit stopJava(StandIn::StopJava);
    Sample::Tour tour(Describe(options), options.Tour, options.PicturesBefore, options.Server);
    Boot(options);
    for (const Sample::Chapter chapter : chapters)
        chapter(tour);
    return tour.End();
}

/// The endurance runs, on the data folder as an earlier start left it. No pictures are taken.
void PlayEndurance(const Options& options)
{
    const ScopeExit stopJava(StandIn::StopJava);
    Sample::Tour tour(Describe(options), options.Data / "pictures", 0, options.Server);
    for (const std::string& error : options.ExpectedErrors)
        tour.ExpectError(error);
    Boot(options);
    if (options.Rounds > 0)
        Sample::PlayRounds(tour, options.Rounds);
    else
        Sample::ReachTheGame(tour);
    tour.End();
}

/// The pictures of an earlier tour, which a shorter one would leave behind its own.
void RemoveOldPictures(const Path& folder)
{
    std::error_code missing;
    for (const auto& entry : std::filesystem::directory_iterator(folder, missing))
        if (entry.path().extension() == ".png")
            std::filesystem::remove(entry.path());
}

void PlayTour(Options options)
{
    RemoveOldPictures(options.Tour);
    std::string pattern = std::filesystem::temp_directory_path() / "sample-tour-XXXXXX";
    options.Data = &Deref(mkdtemp(pattern.data()), "temporary folder");
    const ScopeExit tidy([&] {
        std::error_code ignored;
        std::filesystem::remove_all(options.Data, ignored);
    });

    const int pictures = PlayChapters(options, Sample::k_FirstStart);
    Sample::Process again({Program("sample"), "--tour", options.Tour, "--data", options.Data, "--server",
                           options.Server, "--second-start", std::to_string(pictures)});
    if (!again.Finish())
        throw InvalidOperationException("The second start failed.");
    std::cout << "The tour is complete. Its pictures are in " << options.Tour.string() << ".\n";
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App command("The sample game.");
    Options options{.Data = k_Built / "data"};
    command.add_option("--tour", options.Tour, "Play off-screen, from a first start, and write numbered PNGs here");
    command.add_option("--data", options.Data, "The game's data folder; a tour has a fresh one")->capture_default_str();
    command.add_option("--server", options.Server, "The URL of a sample_server; by default one is started");
    command.add_option("--second-start", options.PicturesBefore)->group(""); // how the tour starts the game again
    command.add_flag("--reach-game", options.ReachGame,
                     "Play off-screen until the game is entered, accepting any download, and quit");
    command.add_option("--rounds", options.Rounds,
                       "Play off-screen that many rounds of battle, reconnection and restart, and check that the "
                       "process's memory, threads, descriptors and GL names stay flat");
    command.add_option("--expect-error", options.ExpectedErrors,
                       "With --reach-game or --rounds: an error line that contains this text must be logged, once "
                       "for each time it is given; any other error fails the run");
    CLI11_PARSE(command, argc, argv);

    try
    {
        std::optional<Sample::Process> server;
        if (options.Server.empty())
            options.Server =
                server.emplace(std::vector<std::string>{Program("sample_server"), k_Built / "hosted"}).ReadLine();

        if (options.ReachGame || options.Rounds > 0)
        {
            PlayEndurance(options);
            return EXIT_SUCCESS;
        }
        if (options.Tour.empty())
            return PlayInWindow(options);
        if (options.PicturesBefore > 0)
        {
            // The tour's first process waits for this one; when a signal ends it, this one goes with it.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (getppid() == 1)
                return EXIT_FAILURE;
            PlayChapters(options, Sample::k_SecondStart);
        }
        else
            PlayTour(options);
        return EXIT_SUCCESS;
    }
    catch (const std::exception& error)
    {
        std::cerr << "sample: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
