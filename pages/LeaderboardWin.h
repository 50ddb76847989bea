#pragma once

#include <vector>

#include "core/display/DisplayObjectContainer.h"
#include "engine/scene/Ref.h"
#include "pages/LocalLeaderboard.h"
#include "pages/MessageBox.h"

// The local leaderboard drawn in the game's window, where a phone would show its platform's: a message
// box whose title heads a row of rank, score and day for each of the player's best scores. Its message
// says when there is no score yet; its OK button (Escape, Enter) closes it.
class LeaderboardWin : public MessageBox {
  public:
    static constexpr const char* kTitle = "BEST SCORES";
    static constexpr const char* kNoScores = "NO SCORES YET";

    // Editor data: the three columns of the rows; each column's text starts at its holder.
    engine::Ref<Norvane::Core::Display::DisplayObjectContainer> RankTxt;
    engine::Ref<Norvane::Core::Display::DisplayObjectContainer> ScoreTxt;
    engine::Ref<Norvane::Core::Display::DisplayObjectContainer> DateTxt;
    // Design units from one row to the next.
    float RowHeight = 30;

    // Writes the entries, best first, and opens the window with the default scale-in.
    void Init(const std::vector<LocalLeaderboard::Entry>& entries);
};
