/*
 * Checks server addresses and rebuilds them with another port. Split is the one parser behind the
 * public functions, so they agree on what an address is. Its Parts are views into the caller's
 * text, which must outlive them.
 */
#include "services/ServerAddress.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/base/Text.h"

namespace {

constexpr int kMaxPort = 65535;

// A server's address taken apart: "scheme://host[:port]path".
struct Parts {
    std::string_view scheme;  // with its "://"
    std::string_view host;    // an IPv6 address with its brackets
    std::optional<int> port;
    std::string_view path;  // "" or from its "/" on
};

bool IsHostCharacter(char c) {
    // Without the cast, a negative char would be undefined behaviour in isalnum.
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '.' || c == '_';
}

bool IsPathCharacter(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte > 0x20 && byte < 0x7f && c != '?' && c != '#' && c != '\\';
}

std::optional<int> ParsePort(std::string_view text) {
    int port = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    // The length limit also bounds leading zeros: "00080" is port 80 and "000080" is refused.
    // "65536" parses but fails the range test.
    if (text.empty() || text.size() > 5 || error != std::errc() || end != text.data() + text.size() ||
        port < 1 || port > kMaxPort) {
        return std::nullopt;
    }
    return port;
}

std::optional<Parts> Split(std::string_view url) {
    Parts parts;
    for (std::string_view scheme : {"http://", "https://"}) {
        // A url shorter than the scheme is no problem, since substr clamps the length. The view
        // keeps the caller's letter case, and WithPort writes it back unchanged.
        if (engine::EqualsIgnoringCase(url.substr(0, scheme.size()), scheme)) {
            parts.scheme = url.substr(0, scheme.size());
        }
    }
    if (parts.scheme.empty()) {
        return std::nullopt;
    }
    const std::string_view rest = url.substr(parts.scheme.size());
    const std::size_t slash = rest.find('/');
    std::string_view authority = rest.substr(0, slash);
    parts.path = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
    if (!std::all_of(parts.path.begin(), parts.path.end(), IsPathCharacter)) {
        return std::nullopt;
    }
    std::size_t hostEnd = 0;
    if (!authority.empty() && authority.front() == '[') {
        hostEnd = authority.find(']');
        // The closing bracket must be at index 2 or later, which refuses "[]".
        if (hostEnd == std::string_view::npos || hostEnd < 2 ||
            !std::all_of(
                authority.begin() + 1, authority.begin() + static_cast<std::ptrdiff_t>(hostEnd),
                [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0 || c == ':'; })) {
            return std::nullopt;
        }
        ++hostEnd;
    } else {
        hostEnd = std::min(authority.find(':'), authority.size());
        if (hostEnd == 0 ||
            !std::all_of(authority.begin(), authority.begin() + static_cast<std::ptrdiff_t>(hostEnd),
                         IsHostCharacter)) {
            return std::nullopt;
        }
    }
    parts.host = authority.substr(0, hostEnd);
    authority.remove_prefix(hostEnd);
    if (!authority.empty()) {
        // Whatever follows the host must be a whole port: a lone ":" fails, and so does "[::1]x".
        if (authority.front() != ':' || !(parts.port = ParsePort(authority.substr(1)))) {
            return std::nullopt;
        }
    }
    return parts;
}

std::string_view WithoutTrailingSlash(std::string_view text) {
    if (!text.empty() && text.back() == '/') {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace

bool ServerAddress::IsServerUrl(std::string_view url) {
    return Split(url).has_value();
}

bool ServerAddress::IsServerHost(std::string_view url) {
    const std::optional<Parts> parts = Split(url);
    return parts && (parts->path.empty() || parts->path == "/");
}

std::optional<int> ServerAddress::PortOf(std::string_view url) {
    const std::optional<Parts> parts = Split(url);
    return parts ? parts->port : std::nullopt;
}

std::string ServerAddress::WithPort(std::string_view host, std::string_view port) {
    const std::optional<Parts> parts = Split(host);
    if (!parts) {
        return std::string(WithoutTrailingSlash(host)) + ":" + std::string(port);
    }
    return std::string(parts->scheme) + std::string(parts->host) + ":" + std::string(port) +
           std::string(WithoutTrailingSlash(parts->path));
}
