#pragma once

namespace Norvane::Core::Display {

// Something that moves itself to fit the screen's cut-off part.
class IAdapte {
  public:
    virtual ~IAdapte() = default;
    virtual void Adapte() = 0;
};

}  // namespace Norvane::Core::Display
