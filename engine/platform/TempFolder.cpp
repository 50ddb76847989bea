/*
 * Makes a uniquely named folder and deletes its tree on destruction.
 */
#include "engine/platform/TempFolder.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

namespace engine {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "twinpaws-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so pattern then holds the real name.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code error;
    // With an error_code, a failed removal is not thrown from the destructor.
    std::filesystem::remove_all(path_, error);
}

}  // namespace engine
