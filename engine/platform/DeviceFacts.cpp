/*
 * Loads or creates the installation's identifier and forwards screen and clock questions to the
 * scene. The constructor settles the identifier: a well-formed stored one is kept, otherwise a new
 * one is made and queued for saving. The scene is held by reference and must outlive this object.
 */
#include "engine/platform/DeviceFacts.h"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <optional>

#include "engine/base/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataFolder.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

constexpr std::size_t kIdLength = 36;

// The groups 8-4-4-4-12 put dashes at 8, 8+1+4 = 13, 18 and 23, counted from zero.
bool IsDash(std::size_t index) {
    return index == 8 || index == 13 || index == 18 || index == 23;
}

// A version 4 UUID from the kernel's random source; nothing when that source fails.
std::optional<std::string> NewRandomId() {
    std::array<std::uint8_t, 16> bytes{};
    std::size_t filled = 0;
    // getrandom may return fewer bytes or be interrupted; an interruption adds nothing and the
    // loop asks again for the rest.
    while (filled < bytes.size()) {
        const ssize_t got = ::getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (got < 0 && errno != EINTR) {
            return std::nullopt;
        }
        filled += got > 0 ? static_cast<std::size_t>(got) : 0;
    }
    // Sets the version and variant bits that a version 4 UUID fixes: byte 6 changes from 0xab to
    // 0x4b, and byte 8 from 0xff to 0xbf. The other 122 bits stay random.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0f) | 0x40);
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3f) | 0x80);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (std::uint8_t byte : bytes) {
        // The test uses the length of the text so far: four bytes give 8 characters, so a dash
        // goes in before the fifth byte.
        if (IsDash(id.size())) {
            id += '-';
        }
        id += kHex[byte >> 4];
        id += kHex[byte & 0x0f];
    }
    return id;
}

}  // namespace

DeviceFacts::DeviceFacts(const DataFolder& folder, const Scene& scene) : scene_(scene) {
    const std::filesystem::path file = folder.root() / kIdFileName;
    // A missing file gives nothing without a log line, the normal first run. A file longer than 36
    // bytes, even by a trailing newline, is refused by the read and leads to a new identifier.
    if (const std::optional<std::string> stored = folder.ReadFile(file, kIdLength); stored) {
        if (IsWellFormedId(*stored)) {
            installationId_ = *stored;
            return;
        }
        Log::Warning("installation id in " + file.string() + " is damaged; making a new one");
    }
    if (const std::optional<std::string> made = NewRandomId()) {
        installationId_ = *made;
        // The new identifier is in use before it is saved; if the save fails, the next start makes
        // a different one.
        folder.background().Write(file, installationId_, AtomicFile::Access::Private);
    } else {
        // The identifier stays empty in this case, so users of installationId() can meet an empty
        // string.
        Log::Error("no random source for the installation id");
    }
}

int DeviceFacts::screenWidth() const {
    return scene_.screenWidth();
}
int DeviceFacts::screenHeight() const {
    return scene_.screenHeight();
}
LocalDateTime DeviceFacts::LocalNow() const {
    return scene_.calendar().LocalNow();
}

bool DeviceFacts::IsWellFormedId(std::string_view text) {
    if (text.size() != kIdLength) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Upper-case digits are refused, matching the lower-case ones NewRandomId writes.
        const bool ok = IsDash(i) ? c == '-' : (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
        if (!ok) {
            return false;
        }
    }
    return true;
}

}  // namespace engine
