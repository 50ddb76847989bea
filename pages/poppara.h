#pragma once

#include <optional>
#include <string>

// The description of one popup row.
struct poppara {
    static constexpr int kTitle = 0;
    static constexpr int kMessage = 1;
    static constexpr int kCenterButton = 2;
    static constexpr int kBottomButton = 3;
    static constexpr int kImage = 4;

    // 0 title, 1 message, 2 middle button, 3 bottom button, 4 downloaded image.
    int type = 0;
    // The index of the art shown in the row's art list.
    int title_id = 0;
    // The name a button row reports when pressed.
    std::optional<std::string> ButtonName;
    std::optional<std::string> imageurl;
};
