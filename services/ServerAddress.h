#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "config/Constant.h"

// Where the game's own services are for this run: the build's settings, unless the command line
// names a server. The configuration server's address is the player data's ServerHost; the three
// services listen on BasePort and the two ports after it.
struct ServerAddress {
    // The game-data service's port; the online configuration is on the next one, the statistics on
    // the one after.
    static constexpr int kDefaultBasePort = 7538;

    // The image server's base address, scheme and host ("" when the build names none): the floating
    // promotion icon is read from it.
    inline static std::string ImageHost{Constant::ImageServiceHost};
    inline static int BasePort = kDefaultBasePort;
    // The configuration server named on the command line, which replaces the stored and the built-in
    // ServerHost for this run without being stored; "" when none was named.
    inline static std::string ConfigHost;

    // Whether the text is a server's address: "http://" or "https://" (either case), a host name or
    // an IPv4 or bracketed IPv6 address, an optional port from 1 to 65535 and an optional path; no
    // user name, query, fragment, space, control or non-ASCII character.
    static bool IsServerUrl(std::string_view url);
    // IsServerUrl with no path but a closing "/": the form of ServerHost, scheme, host and port.
    static bool IsServerHost(std::string_view url);
    // The port a server's address names; none when it names none or is not a server's address.
    static std::optional<int> PortOf(std::string_view url);
    // The address with one trailing "/" removed and its port set to `port`: the port it names is
    // replaced, else ":" + port is added after the host. Text that is not a server's address just
    // loses one trailing "/" and gets ":" + port appended.
    static std::string WithPort(std::string_view host, std::string_view port);
};
