#pragma once

#include "pages/PopupRow.h"

// The middle button row of a popup.
class wincenterbutton : public PopupButtonRow {
  public:
    static constexpr int kHeight = 35;

    wincenterbutton() : PopupButtonRow(kHeight) {}
};
