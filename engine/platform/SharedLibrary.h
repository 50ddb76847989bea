#pragma once

#include <memory>
#include <string>

namespace engine {

// A shared library opened by its file name at run time, for the large libraries only some runs need
// (they and everything they link would otherwise be loaded before the first frame). It stays loaded for
// the rest of the process even when the object goes: unloading would unmap what the library's own
// allocations, exit handlers and threads still point into. Opening it again is cheap (the loader counts).
class SharedLibrary {
  public:
    // The opened library, or null with the loader's reason in `error`.
    static std::unique_ptr<SharedLibrary> Open(const char* file, std::string& error);
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // Points `function` at the library's function of that name; false when it has none.
    template <typename Function>
    bool Find(Function& function, const char* name) const {
        function = reinterpret_cast<Function>(Symbol(name));
        return function != nullptr;
    }

  private:
    explicit SharedLibrary(void* handle) : handle_(handle) {}
    void* Symbol(const char* name) const;

    void* handle_;
};

}  // namespace engine
