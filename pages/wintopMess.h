#pragma once

#include "pages/PopupRow.h"

// The message row of a popup: one caption of its message list.
class wintopMess : public PopupRow {
  public:
    static constexpr int kHeight = 40;

    wintopMess() : PopupRow(kHeight) {}

    // Editor data: the captions.
    ArtList message;

    void init(std::shared_ptr<engine::ParamMap> para) override;
};
