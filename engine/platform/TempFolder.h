#pragma once

#include <filesystem>

namespace engine {

// A fresh folder of its own under the system's temporary folder, removed with everything in it when
// the object ends; runs and tests in parallel never share one. Throws std::runtime_error when the
// folder cannot be made.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace engine
