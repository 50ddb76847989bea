#pragma once

namespace engine {

// The base of objects that a Variant carries by shared reference (points, option maps, ...). A Variant
// never copies such an object: every holder sees the same one, and equality is identity.
class SharedObject {
  public:
    virtual ~SharedObject() = default;
};

}  // namespace engine
