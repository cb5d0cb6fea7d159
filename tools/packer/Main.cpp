/*
 * Parses a command line with one of three commands and passes its options to the functions in
 * Packing. Each command fills the same Options object, and its callback runs from within the
 * parsing, once the values are in place. A wrong command line is reported by the parser, while an
 * exception from the work itself is printed and becomes a failing exit code.
 */
#include "app/managers/hotfix/HotfixManager.h"
#include "engine/io/Integrity.h"
#include "tools/packer/Packing.h"

#include <CLI/CLI.hpp>
#include <sys/stat.h>

#include <iostream>

namespace
{

using namespace Engine;
using Path = std::filesystem::path;

// Shared by the three commands. A field that the chosen command has no option for keeps its empty
// default.
struct Options
{
    Path Out;
    Path Key;
    std::string Version;
    std::optional<int> ScrambleKey;
    std::vector<Path> Content;
    std::vector<Path> Modules;
    std::vector<Path> Supplements;
    std::string Tag;
    std::vector<Path> Tables;
    std::vector<Path> Languages;
};

void MakeKeys(const Options& options)
{
    // An existing key is kept, because a new one would no longer match the public keys that were
    // handed out before. The public key is derived and written again on each run.
    if (!std::filesystem::exists(options.Key))
    {
        std::filesystem::create_directories(std::filesystem::absolute(options.Key).parent_path());
        // The mask takes away the rights of group and others before the file is made, so the
        // private key is at no time readable to them. The usual mask comes back before the public
        // key is written.
        const mode_t usual = umask(S_IRWXG | S_IRWXO);
        File::WriteAtomically(options.Key, AsBytes(Signature::GeneratePrivateKey()));
        umask(usual);
    }
    File::WriteAtomically(options.Out / TqGame::AOT::HotfixManager::k_PublicKeyFileName,
                          AsBytes(Signature::PublicKeyOf(File::ReadText(options.Key))));
}

void PackRelease(const Options& options)
{
    Packing::Scripts scripts;
    // A vector keeps the order of the command line, which is the load order. A module's name is
    // its file name without the last extension, so "x/Game.dll" becomes "Game".
    for (const Path& module : options.Modules)
        scripts.Modules.emplace_back(module.stem(), File::ReadText(module));
    // These are kept in a map, so their order doesn't matter, and of two with the same name the
    // later one wins.
    for (const Path& supplement : options.Supplements)
        scripts.Supplements[supplement.stem()] = File::ReadText(supplement);

    Packing::WriteContent(options.Out, options.Version, Packing::ReadFolders(options.Content), options.ScrambleKey);
    Packing::WriteScripts(options.Out, options.Version, scripts, File::ReadText(options.Key));
}

void PackTables(const Options& options)
{
    Packing::WriteTables(options.Out, options.Tag, Packing::ReadFolders(options.Tables),
                         Packing::ReadFolders(options.Languages));
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    CLI::App app("Packs a game's content, scripts and tables for the application or for its hosts.");
    app.require_subcommand(1)->set_help_all_flag("--help-all", "Print the help of every command and exit");

    CLI::App& keys = *app.add_subcommand("keys", "Make a private key unless it exists, and package its public key");
    keys.add_option("--key", options.Key, "The private key's file; keep it secret")->required();
    keys.add_option("--out", options.Out, "The folder of the application's packaged files")->required();
    keys.callback([&] { MakeKeys(options); });

    CLI::App& release = *app.add_subcommand("release", "Write the content package and the hot-update package");
    release.add_option("--version", options.Version, "The version of both packages")->required();
    release.add_option("--content", options.Content, "Content folders; a later one overrides an earlier one")
        ->check(CLI::ExistingDirectory);
    release.add_option("--module", options.Modules, "Script modules, in load order")->check(CLI::ExistingFile);
    release.add_option("--supplement", options.Supplements, "Metadata supplements")->check(CLI::ExistingFile);
    // The range check makes the number fit the single byte that WriteContent takes; a larger one
    // would lose its upper bits without a word.
    release.add_option("--scramble", options.ScrambleKey, "The app's bundle key; leave it out for an offline game")
        ->check(CLI::Range(0, 255));
    // The file must exist here, unlike for "keys", which may create it.
    release.add_option("--key", options.Key, "The private key that signs the scripts")
        ->required()
        ->check(CLI::ExistingFile);
    release.add_option("--out", options.Out, "The packaged files' folder, or <host>/<channel>/<resource version>")
        ->required();
    release.callback([&] { PackRelease(options); });

    CLI::App& tables = *app.add_subcommand("tables", "Write the tables, the language files and their catalogue");
    tables.add_option("--tag", options.Tag, "The name of this set of tables")->required();
    tables.add_option("--tables", options.Tables, "Folders of tables")->check(CLI::ExistingDirectory);
    tables.add_option("--languages", options.Languages, "Folders with one file for each language")
        ->check(CLI::ExistingDirectory);
    tables.add_option("--out", options.Out, "<host>/<channel>/<resource version>")->required();
    tables.callback([&] { PackTables(options); });

    try
    {
        // The macro handles the parser's own exceptions, help included, and returns their exit
        // code from main. Others, thrown by the callbacks, pass through to the handler below.
        CLI11_PARSE(app, argc, argv);
        return EXIT_SUCCESS;
    }
    catch (const std::exception& error)
    {
        std::cerr << "packer: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
