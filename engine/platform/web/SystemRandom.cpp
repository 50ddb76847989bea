#include <sys/random.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>

// The browser compiler's C library declares getrandom but leaves it out; its getentropy draws from the
// browser's cryptographic random source, at most 256 bytes a call. The platform's files and device
// facts draw their random names and identifiers through getrandom.
extern "C" ssize_t getrandom(void* buffer, std::size_t length, unsigned /*flags*/) {
    constexpr std::size_t kMostPerDraw = 256;
    auto* bytes = static_cast<unsigned char*>(buffer);
    for (std::size_t filled = 0; filled < length;) {
        const std::size_t draw = std::min(kMostPerDraw, length - filled);
        if (getentropy(bytes + filled, draw) != 0) {
            return filled > 0 ? static_cast<ssize_t>(filled) : -1;
        }
        filled += draw;
    }
    return static_cast<ssize_t>(length);
}
