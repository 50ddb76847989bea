#pragma once

#include "pages/PopupRow.h"

// The bottom button row of a popup.
class winButtomButton : public PopupButtonRow {
  public:
    static constexpr int kHeight = 40;

    winButtomButton() : PopupButtonRow(kHeight) {}
};
