#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "board/LinkBoard.h"

// The boards the link-search benchmark runs on: fresh deals as the game makes them, the same played
// down part way by random linked removals, and boards played down until no move is left.
class BenchBoardSet {
  public:
    enum class Stage { FreshDeal, MidGame, NoMove };

    static constexpr std::uint64_t Seed = 20240611;

    // The text of the board file, drawn from the shared random source seeded with Seed.
    static std::string Generate();
    static Stage StageOf(const LinkBoard& board);
    static std::string_view NameOf(Stage stage);
};
