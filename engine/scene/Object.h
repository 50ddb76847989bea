#pragma once

#include <memory>

namespace engine {

// The base of everything a weak handle can name (nodes and components). Each object shares a small
// liveness record with the handles made from it; the record outlives the object and reads "gone" once
// the object has been destroyed and freed.
class Object {
  public:
    struct Liveness {
        bool alive = true;
    };

    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { liveness_->alive = false; }

    std::shared_ptr<const Liveness> liveness() const { return liveness_; }

  private:
    std::shared_ptr<Liveness> liveness_ = std::make_shared<Liveness>();
};

}  // namespace engine
