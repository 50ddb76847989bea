/*
 * Overwrites the static addresses, so it affects what reads them after the call. An address with
 * port 9000, for example, is logged as ports 9000 to 9002.
 */
#include "app/ServerOption.h"

#include "engine/base/Log.h"
#include "services/ServerAddress.h"

void ServerOption::Use(const std::string& url) {
    ServerAddress::ConfigHost = url;
    ServerAddress::ImageHost = url;
    ServerAddress::BasePort = ServerAddress::PortOf(url).value_or(ServerAddress::kDefaultBasePort);
    engine::Log::Info("twinpaws: server " + url + ", services on ports " +
                      std::to_string(ServerAddress::BasePort) + " to " +
                      std::to_string(ServerAddress::BasePort + 2));
}
