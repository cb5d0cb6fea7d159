#pragma once

#include "sample/tour/Tour.h"

namespace Sample
{

/// A stretch of the tour. Apart from the boots, each begins and ends on the home page.
using Chapter = void (*)(Tour& tour);

void FirstBoot(Tour& tour);
void Battle(Tour& tour);
void Pages(Tour& tour);
void Online(Tour& tour);
void Console(Tour& tour);
void Restarts(Tour& tour);
void SecondBoot(Tour& tour);
void Services(Tour& tour);
void ServicesKept(Tour& tour);

/// Enters the game from wherever an earlier start was cut short, accepting any download.
void ReachTheGame(Tour& tour);

/// Enters the game, then plays `rounds` of battle, reconnection and restart, and checks that nothing grows.
void PlayRounds(Tour& tour, std::int32_t rounds);

/// With an empty data folder.
// clang-format off: one chapter a line, however many there are
inline constexpr Chapter k_FirstStart[] = {
    FirstBoot,
    Battle,
    Pages,
    Online,
    Console,
    Restarts,
    Services,
};
// clang-format on

/// In a new process, on what the first left.
inline constexpr Chapter k_SecondStart[] = {
    SecondBoot,
    ServicesKept,
};

} // namespace Sample
