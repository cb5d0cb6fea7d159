#pragma once

#include "engine/packages/PackageManifest.h"

#include <map>

/// Writes what the game reads: packages and tables. The formats are in docs/formats.md. The same input gives the same
/// files, so a release changes only the bundles whose content changed.
namespace Packing
{

/// Contents by relative path.
using Files = std::map<std::string, std::string>;

/// Every file below the folders. Of a path that several have, the last counts.
[[nodiscard]] Files ReadFolders(std::span<const std::filesystem::path> folders);

[[nodiscard]] std::string EncodeManifest(const Engine::PackageManifest& manifest);

/// The content package, below `root`: one bundle for each folder, depending on those whose files its JSON files name.
void WriteContent(const std::filesystem::path& root, const std::string& version, const Files& content,
                  std::optional<std::uint8_t> scrambleKey = {});

struct Scripts
{
    std::vector<std::pair<std::string, std::string>> Modules; ///< Names and images, in load order.
    Files Supplements;
};

/// The hot-update package, below `root`, with its load list and signature.
void WriteScripts(const std::filesystem::path& root, const std::string& version, const Scripts& scripts,
                  std::string_view privateKey);

/// A package of files as they are, signed when there is a key.
void WriteRawFiles(const std::filesystem::path& root, const std::string& package, const std::string& version,
                   const Files& files, std::string_view privateKey = {});

/// The tables, and a tag's languages and catalogue, below `root`. A language is named by its file.
void WriteTables(const std::filesystem::path& root, const std::string& tag, const Files& tables,
                 const Files& languages);

} // namespace Packing
