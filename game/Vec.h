#pragma once

#include <vector>

// A point of a drawn line in design units. The previous position, the velocity and the links (indices
// of other points of the same list, with the rest distance to each) are there for lines that move
// their points; the link line only places them.
class Vec {
  public:
    Vec(float x, float y) : x(x), y(y), px(x), py(y) {}

    float x;
    float y;
    float px;
    float py;
    float vx = 0;
    float vy = 0;
    std::vector<int> links;
    std::vector<float> distances;
};
