#pragma once

#include "pages/PopupRow.h"

// The title row of a popup: one caption of its title list.
class wintop : public PopupRow {
  public:
    static constexpr int kHeight = 42;

    wintop() : PopupRow(kHeight) {}

    // Editor data: the captions.
    ArtList title;

    void init(std::shared_ptr<engine::ParamMap> para) override;
};
