/*
 * Turns the list of best scores into three text columns inside a message box. Init joins each
 * column into one string, writes it to its holder, and last lets MessageBox::Init open the window
 * with the title. An empty list writes no columns and passes a message instead.
 */
#include "pages/LeaderboardWin.h"

#include <string>

#include "core/fonts/ImageText.h"
#include "pages/Stage.h"

using Norvane::Core::Display::DisplayObjectContainer;
using Norvane::Core::Fonts::ImageText;

namespace {

// Above the window's panel, with the message box's own texts.
constexpr int kLeaderboardTextOrder = 13;
constexpr const char* kRowFont = "font1";

// A column of rows, one text whose rows the "@" mark breaks.
void WriteColumn(Stage& stage, const engine::Ref<DisplayObjectContainer>& holder, const std::string& rows,
                 int align, float rowHeight) {
    // A column without a holder is left out while the others are still written.
    if (!holder) {
        return;
    }
    stage.NewText(*holder, kRowFont, rows,
                  engine::ParamMap::Make({{ImageText::Fonts_SortLayer, WindowsBase::kWindowLayer},
                                          {ImageText::Fonts_SortId, kLeaderboardTextOrder},
                                          {ImageText::Fonts_RowWidth, 1000.0f},
                                          {ImageText::Fonts_RowHeight, rowHeight},
                                          {ImageText::Fonts_OffY, -rowHeight / 2},
                                          {ImageText::Fonts_Align, align}}));
}

}  // namespace

void LeaderboardWin::Init(const std::vector<LocalLeaderboard::Entry>& entries) {
    if (auto* gameStage = dynamic_cast<Stage*>(stage()); gameStage != nullptr && !entries.empty()) {
        std::string ranks;
        std::string scores;
        std::string dates;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            // The mark goes between rows, not before the first: scores of 500 and 300 give the
            // ranks "1.@2." and the scores "500@300".
            const char* breakMark = i == 0 ? "" : "@";
            ranks += breakMark + std::to_string(i + 1) + ".";
            scores += breakMark + std::to_string(entries[i].score);
            dates += breakMark + entries[i].DateText();
        }
        // The columns line up because each has one row per entry and all share RowHeight.
        WriteColumn(*gameStage, RankTxt, ranks, ImageText::alignRight, RowHeight);
        WriteColumn(*gameStage, ScoreTxt, scores, ImageText::alignRight, RowHeight);
        WriteColumn(*gameStage, DateTxt, dates, ImageText::alignRight, RowHeight);
    }
    MessageBox::Init(kTitle, entries.empty() ? kNoScores : "");
}
