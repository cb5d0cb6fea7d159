#pragma once

#include "engine/io/File.h"

/// The read-only files that ship with the application: a folder, or a ZIP archive whose entries may be compressed.
/// Names are relative to its root and use "/". Any thread may read.
namespace Engine::PackagedFiles
{

/// Opens the application's `PackagedRoot`, until the runtime ends. Before that, and without a root, no file exists.
void Initialize();

[[nodiscard]] bool Exists(const std::string& name);

/// A missing file is a FileNotFoundException.
[[nodiscard]] Bytes ReadAll(const std::string& name);
[[nodiscard]] std::string ReadText(const std::string& name);

/// A plain file with that content. An archive's entry is unpacked into the data folder for it, once in a run.
[[nodiscard]] std::filesystem::path OnDisk(const std::string& name);

} // namespace Engine::PackagedFiles
