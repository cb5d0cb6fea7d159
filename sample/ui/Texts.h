#pragma once

#include "engine/core/Signal.h"
#include "engine/tasks/Task.h"

#include <optional>

/// The game's texts by id, from the content file of the app's language. There is one choice of language, the app's, so
/// the interface, the boot texts and the language file of the tables always agree, in this run and the next.
namespace Sample::Texts
{

[[nodiscard]] std::optional<std::string> Find(const std::string& id);

/// Without it, the first Find reads the file on the spot.
Engine::Task<> Preload();

/// From Chinese to English, or back: loads the other table, makes its language the app's, localises the interface and
/// raises Changed. A table that cannot be loaded leaves everything as it was.
Engine::Task<> SwitchLanguage();

/// Raised after each switch, for the texts that are not part of the interface's pages.
[[nodiscard]] Engine::Signal<>& Changed();

} // namespace Sample::Texts
