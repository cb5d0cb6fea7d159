#pragma once

#include "engine/tasks/Task.h"

#include <optional>

/// The interface's texts by id, from the content file of the present language.
namespace Sample::Texts
{

[[nodiscard]] std::optional<std::string> Find(const std::string& id);

/// Without it, the first Find reads the file on the spot.
Engine::Task<> Preload();

/// From Chinese to English, or back.
Engine::Task<> SwitchLanguage();

} // namespace Sample::Texts
