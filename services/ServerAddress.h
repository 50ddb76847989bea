#pragma once

#include <string>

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
};
