#pragma once

#include "engine/scene/Prefab.h"
#include "pages/LeaderboardWin.h"
#include "pages/LoadView.h"
#include "pages/MessageBox.h"
#include "pages/Popup.h"
#include "pages/Tip.h"

namespace content {

// The templates of the window layer: the toast, the popup with its row templates and captions, and
// the loading view, drawn with the baked panel and effect art.
class WindowTemplates {
  public:
    // The captions of the popup rows, by the row's title_id.
    static constexpr const char* kTitles[] = {"popTitle0", "popTitle1", "popTitle2"};
    static constexpr const char* kMessages[] = {"popMessage0", "popMessage1"};
    static constexpr const char* kCenterCaptions[] = {"popCenter0", "popCenter1", "popCenter2", "popCenter3"};
    static constexpr const char* kBottomCaptions[] = {"popBottom0", "popBottom1", "popBottom2"};

    static const engine::Prefab<Norvane::Core::Window::Tip>& Tip_link();
    static const engine::Prefab<Popup>& PopAd_link();
    static const engine::Prefab<LoadView>& LoadView_link();
    // A message box: a panel with a title, a message of up to five rows and an OK button.
    static const engine::Prefab<MessageBox>& MessageBox_link();
    // The local leaderboard: a tall panel with a title, ten rows of rank, score and day, and an OK
    // button.
    static const engine::Prefab<LeaderboardWin>& LeaderboardWin_link();
};

}  // namespace content
