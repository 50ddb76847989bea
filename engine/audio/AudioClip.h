#pragma once

#include <string>

namespace engine {

// A sound asset known by name; the backend maps the name to its samples. The length lets the model
// tell whether a source is still playing without asking the backend.
struct AudioClip {
    std::string name;
    float length = 0;  // seconds
};

}  // namespace engine
