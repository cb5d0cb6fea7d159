/*
 * Loads the keep scene and either runs it in a window or, with --tour, steps through a battle
 * off-screen and saves pictures of it. The exit code of a tour also reflects errors that were
 * merely logged, so it can serve as an automatic check.
 */
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/graphics/Graphics.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "sample/battle/BattleTour.h"

#include <CLI/CLI.hpp>

int main(int argc, char** argv)
{
    using namespace Engine;

    CLI::App options("The sample game.");
    std::filesystem::path tour;
    options.add_option("--tour", tour, "Play off-screen and write numbered PNGs to this folder");
    CLI11_PARSE(options, argc, argv);

    try
    {
        Runtime runtime({.Output = tour.empty() ? Display::Window : Display::Offscreen, .Title = "Sample"});
        Application::Settings().TargetFrameRate = 60;
        Scene::Load(*std::make_shared<FolderSource>(SAMPLE_CONTENT)->Load<SceneAsset>("keep.scene.json"));
        if (tour.empty())
            return runtime.Run();

        int errors = 0;
        // Only entries that carry a stack trace count as errors. One is enough to make the tour
        // fail.
        const auto count = Log::Received().Add([&](const LogEntry& entry) { errors += !entry.StackTrace.empty(); });
        runtime.Step(0);
        int pictures = 0;
        const auto save = [&](const std::string& name) {
            File::WriteAtomically(tour / Format("{0:D2}-{1}.png", ++pictures, name),
                                  Graphics::Screenshot().EncodePng());
        };
        save("keep");
        Sample::BattleTour({&runtime, &Runtime::Step}, save).Play();
        // The handler refers to the local counter, which is destroyed before the runtime, so it
        // must not stay registered.
        Log::Received().Remove(count);
        return errors == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
    }
    catch (const std::exception& error)
    {
        Log::Error(error.what());
        return EXIT_FAILURE;
    }
}
