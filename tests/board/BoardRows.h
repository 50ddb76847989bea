#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include "board/LinkBoard.h"

// A board drawn as text rows from the top interior row down ('.' empty, 'a' kind 0, 'b' kind 1, ...);
// rows not given stay empty. Kinds need not pair up, so a test can draw just the shape it needs.
inline LinkBoard BoardFromRows(std::initializer_list<std::string_view> rows) {
    std::vector<int> layout;
    for (const std::string_view row : rows) {
        for (const char c : row) {
            layout.push_back(c == '.' ? LinkBoard::Empty : c - 'a');
        }
    }
    LinkBoard board;
    board.PlaceLayout(layout);
    return board;
}
