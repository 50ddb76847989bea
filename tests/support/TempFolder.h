#pragma once

#include <filesystem>

// A fresh folder of its own under the system's temporary folder, removed with everything in it when
// the fixture ends; tests running in parallel never share one.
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
