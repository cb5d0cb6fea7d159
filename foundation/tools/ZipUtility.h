#pragma once

#include <filesystem>
#include <span>
#include <string>

namespace TqGame::Tools::ZipUtility
{

/// Packs `files` under their paths relative to `root`. False when the root or a file is missing; whatever was at
/// `destination` is then untouched.
bool Create(const std::filesystem::path& destination, const std::string& root, std::span<const std::string> files);

/// Unpacks into `destination`, and never returns false: a missing or damaged archive, or an entry that would land
/// outside that folder, is an exception. The entries before it stay.
bool Extract(const std::filesystem::path& source, const std::filesystem::path& destination);

} // namespace TqGame::Tools::ZipUtility
