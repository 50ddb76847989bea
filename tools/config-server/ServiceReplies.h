#pragma once

#include <nlohmann/json.hpp>

#include "tools/config-server/FormFields.h"
#include "tools/config-server/ServerStorage.h"

namespace config_server {

// The replies of the three services to their form posts, on the storage: game data and uploads,
// the online configuration, and promotion statistics. Each returns the reply object; a refused form
// gets {"state": "error", "error_type": kBadForm, "message": why}.
class ServiceReplies {
  public:
    static constexpr int kBadForm = 1;
    static constexpr int kUnknownApp = 2;
    static constexpr int kStorageFailed = 3;

    explicit ServiceReplies(ServerStorage& storage) : storage_(storage) {}

    // Registers the device (its "Gems" only in the reply that did) and restores its last upload; or,
    // when the form has "gems", stores the upload.
    nlohmann::json GameData(FormFields& form);
    nlohmann::json Configuration(FormFields& form);
    nlohmann::json Statistics(FormFields& form);

    static nlohmann::json Error(int type, const std::string& message);

  private:
    nlohmann::json Upload(FormFields& form, int appId, const std::string& phoneId, const AppConfig& config);

    ServerStorage& storage_;
};

}  // namespace config_server
