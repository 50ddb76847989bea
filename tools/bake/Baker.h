#pragma once

#include <filesystem>

namespace bake {

// Draws every atlas, font table and sound of the game into an asset folder and writes its manifest.
class Baker {
  public:
    explicit Baker(std::filesystem::path out) : out_(std::move(out)) {}

    // Throws std::runtime_error with a one-line reason when an input is missing or a file cannot be
    // written.
    void Run();

  private:
    void PrepareFolders() const;
    void CopyLicences() const;

    std::filesystem::path out_;
};

}  // namespace bake
