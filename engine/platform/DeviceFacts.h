#pragma once

#include <string>
#include <string_view>

#include "engine/base/Calendar.h"

namespace engine {

class DataFolder;
class Scene;

enum class PlatformKind { Desktop, Android, Iphone };

// What the game may know about the device: an identifier of this installation, the platform kind, the
// screen size and the local date and time (through the scene's calendar, so tests can set it). The
// identifier is a random UUID made on first run from the operating system's entropy (never from the
// seedable game random source, never from hardware) and kept in its own file in the data folder, so
// deleting all preferences keeps it.
class DeviceFacts {
  public:
    static constexpr std::string_view kIdFileName = "installation-id";

    DeviceFacts(const DataFolder& folder, const Scene& scene);

    const std::string& installationId() const { return installationId_; }
    PlatformKind platform() const { return PlatformKind::Desktop; }
    int screenWidth() const;
    int screenHeight() const;
    LocalDateTime LocalNow() const;

    // Whether the text has the identifier's form: 36 characters, lower-case hexadecimal in groups
    // 8-4-4-4-12.
    static bool IsWellFormedId(std::string_view text);

  private:
    const Scene& scene_;
    std::string installationId_;
};

}  // namespace engine
