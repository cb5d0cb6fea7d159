#pragma once

#include "engine/core/Delegate.h"

/// The local database as the game's features use it: a rename or a letter is worth keeping, but never worth stopping
/// the game for. A damaged file is set aside and a new one begun. A file that cannot be read or written is left as it
/// is, and the rest of the run keeps its values in memory only; that is logged once.
namespace Sample::LocalData
{

/// Runs `use`, which checks its own table before it reads or writes, since a file may have been begun anew since the
/// last use. After a failure (false or an exception), sets a damaged file aside and runs `use` once more on the new
/// one. False when the database is out of use for the rest of the run: then the caller keeps what it has in memory.
bool Use(const Engine::Delegate<bool()>& use);

} // namespace Sample::LocalData
