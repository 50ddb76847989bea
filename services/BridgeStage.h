#pragma once

namespace engine {
class Node;
}

// What a platform bridge asks of the stage it lives on: a fresh node for a component of its own, and
// the stage's own advertisement operations.
class BridgeStage {
  public:
    virtual ~BridgeStage() = default;

    // A new empty node.
    virtual engine::Node& GetObject() = 0;
    virtual void ShowAd() = 0;
    virtual void HideAd() = 0;
    virtual void ShowInterstitial() = 0;
};
