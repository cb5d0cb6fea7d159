/*
 * Serves the files below the site's sample folder over HTTP and remembers which paths were asked
 * for, in a journal that both handlers share.
 */
#include "sample/server/Address.h"
#include "sample/server/Services.h"

#include <httplib.h>

#include <utility>

namespace Sample
{
namespace
{

struct Journal
{
    std::mutex Mutex;
    std::string Paths;
};

} // namespace

void AddAssetHost(const Site& site)
{
    const auto journal = std::make_shared<Journal>();
    site.Http.Get("/sample/(.*)", [site, journal](const httplib::Request& request, httplib::Response& response) {
        {
            // Noted before the file is looked up, so requests that end in a 404 are listed too.
            // The lock ends before the disk is read.
            const std::scoped_lock lock(journal->Mutex);
            journal->Paths += request.path + "\n";
        }
        const auto file = Engine::ResolveInside(site.Folder / "sample", request.matches[1].str());
        if (!file || !std::filesystem::is_regular_file(*file))
            response.status = 404;
        else if (file->filename() == "config.ini")
            response.set_content(ConfigurationFor(*file, site.Url), "text/plain");
        else
            response.set_content(Engine::File::ReadText(*file), "application/octet-stream");
    });

    site.Http.Get("/requests", [journal](const httplib::Request&, httplib::Response& response) {
        const std::scoped_lock lock(journal->Mutex);
        // Reading empties the journal, so each answer holds the paths since the one before.
        response.set_content(std::exchange(journal->Paths, {}), "text/plain");
    });
}

} // namespace Sample
