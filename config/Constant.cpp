#include "config/Constant.h"

// Text and images come from the same server; constinit keeps both usable from other static initialisers.
constinit const std::string_view Constant::TxtServiceHost = TWINPAWS_CONFIG_SERVER_HOST;
constinit const std::string_view Constant::ImageServiceHost = TWINPAWS_IMAGE_SERVER_HOST;
