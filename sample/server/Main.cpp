/*
 * Serves the sample's asset host, login and event log from one HTTP server on loopback, beside a
 * game service that the login is given. The main thread binds the port, registers the handlers,
 * prints the URL and waits on standard input, while a second thread listens. The end of that input
 * stops the server, and with it the process.
 */
#include "sample/server/Services.h"

#include <CLI/CLI.hpp>
#include <httplib.h>

#include <iostream>
#include <limits>
#include <thread>

int main(int argc, char** argv)
{
    constexpr const char* k_Loopback = "127.0.0.1";

    CLI::App options("The sample's hosts, on loopback. Prints its URL, and runs until its input ends.");
    std::filesystem::path folder;
    int port = 0;
    options.add_option("folder", folder, "What the packer wrote for the host")
        ->required()
        ->check(CLI::ExistingDirectory);
    options.add_option("--port", port, "By default, any free one");
    CLI11_PARSE(options, argc, argv);

    httplib::Server http;
    http.set_keep_alive_max_count(1); // an idle connection would hold one of its few threads
    if (port == 0)
        port = http.bind_to_any_port(k_Loopback);
    else if (!http.bind_to_port(k_Loopback, port))
        port = -1;
    if (port < 0)
    {
        std::cerr << "The port cannot be bound.\n";
        return EXIT_FAILURE;
    }

    const Sample::Site site{http, std::string("http://") + k_Loopback + ":" + std::to_string(port), folder};
    Sample::Accounts accounts;
    Sample::GameService game(accounts);
    Sample::AddAssetHost(site);
    Sample::AddLogin(site, accounts, game);
    Sample::AddEventLog(site);

    // Declared last, so it is joined before the services above are destroyed. The join returns
    // only after stop() has ended the listening.
    const std::jthread listener([&http] { http.listen_after_bind(); });
    while (!http.is_running())
        std::this_thread::yield();
    std::cout << site.Url << std::endl;
    // Discards whatever is typed; only the end of the input lets the main thread go on.
    std::cin.ignore(std::numeric_limits<std::streamsize>::max());
    http.stop();
}
