/*
 * Turns form fields into JSON replies for three services, keeping all lasting state in the
 * storage. Each public service method takes the same path: read the fields, refuse the form on a
 * problem, go to the storage, then build the reply. GameData hands over to Upload when the form
 * carries gems. Nothing is written until the checks for that request have passed, and error_type
 * tells a refused form, an unknown app and a storage failure apart.
 */
#include "tools/config-server/ServiceReplies.h"

#include <climits>

#include "tools/config-server/AppConfigJson.h"

namespace config_server {

namespace {

constexpr std::size_t kMaxEmails = 256;
constexpr int kMaxAdType = 1000;

nlohmann::json Success() {
    return {{"state", "success"}};
}

// Whether the form names its service; sets the form's problem otherwise.
bool HasSynctype(FormFields& form, const std::string& synctype) {
    // A name that is given but differs only yields false here, without recording a problem. That
    // is why callers write the synctype message themselves when problem() is empty.
    const std::optional<std::string> given = form.Text("synctype");
    return given && *given == synctype;
}

}  // namespace

// Error(kUnknownApp, "unknown app") gives {"state": "error", "error_type": 2, "message": "unknown
// app"}.
nlohmann::json ServiceReplies::Error(int type, const std::string& message) {
    return {{"state", "error"}, {"error_type", type}, {"message", message}};
}

nlohmann::json ServiceReplies::GameData(FormFields& form) {
    const bool named = HasSynctype(form, "updatedata");
    const std::optional<int> appId = form.Int("appId", 0, INT_MAX);
    const std::optional<std::string> phoneType = form.PhoneType("phoneType");
    const std::optional<std::string> phoneId = form.Text("phoneId");
    // The && stops at the first field that yields nothing. These three values are checked but
    // neither stored nor used in the reply.
    const bool deviceFacts = form.Text("Ratio") && form.Text("PName") && form.Text("Emails", kMaxEmails);
    // The optionals are dereferenced further down on the strength of an empty problem(), so a new
    // field needs its own check here unless its getter records a problem whenever it returns
    // nothing.
    if (!form.problem().empty() || !named || !deviceFacts) {
        return Error(kBadForm, form.problem().empty() ? "synctype must be \"updatedata\"" : form.problem());
    }
    if (phoneId->empty()) {
        return Error(kBadForm, "field \"phoneId\" is empty");
    }
    // Looked up before any write, so a request for an app and phone type without a configuration
    // leaves no device or upload behind.
    const Lookup<AppConfig> config = storage_.FindConfig(*appId, *phoneType);
    if (!config.ok) {
        return Error(kStorageFailed, "storage failed");
    }
    if (!config.value) {
        return Error(kUnknownApp, "unknown app");
    }
    // An upload does not register the device, so one that uploads first still gets its gems on its
    // first request without "gems".
    if (form.Has("gems")) {
        return Upload(form, *appId, *phoneId, *config.value);
    }
    // The upload is read before the device is registered, so a failure can never lose the one reply
    // that credits the device's gems.
    const Lookup<DeviceUpload> upload = storage_.FindUpload(*appId, *phoneId);
    if (!upload.ok) {
        return Error(kStorageFailed, "storage failed");
    }
    const Registration registration = storage_.RegisterDevice(*appId, *phoneId);
    if (registration == Registration::Failed) {
        return Error(kStorageFailed, "storage failed");
    }
    nlohmann::json reply = Success();
    if (!config.value->iosid.empty()) {
        reply["iosid"] = config.value->iosid;
    }
    // With 50 gems configured, the registering reply holds "Gems": 50 and later ones have no such
    // key.
    if (registration == Registration::New) {
        reply["Gems"] = config.value->gems;
    }
    // Type 2 marks a reply that restores an upload, type 1 one with nothing to restore. The score
    // goes out as text, so 1200 becomes "1200".
    if (upload.value) {
        reply["type"] = 2;
        reply["score"] = std::to_string(upload.value->score);
        reply["LevelScoreString"] = upload.value->scoreString;
        reply["LevelStarString"] = upload.value->starString;
    } else {
        reply["type"] = 1;
    }
    return reply;
}

nlohmann::json ServiceReplies::Upload(FormFields& form, int appId, const std::string& phoneId,
                                      const AppConfig& config) {
    const std::optional<int> gems = form.Int("gems", 0, INT_MAX);
    const std::optional<int> score = form.Int("score", 0, INT_MAX);
    const std::optional<std::string> stars = form.LevelString("lStarString");
    const std::optional<std::string> scores = form.LevelString("lScoreString");
    if (!form.problem().empty()) {
        return Error(kBadForm, form.problem());
    }
    if (!storage_.StoreUpload(appId, phoneId, DeviceUpload{*gems, *score, *stars, *scores})) {
        return Error(kStorageFailed, "storage failed");
    }
    nlohmann::json reply = Success();
    if (!config.iosid.empty()) {
        reply["iosid"] = config.iosid;
    }
    return reply;
}

nlohmann::json ServiceReplies::Configuration(FormFields& form) {
    const bool named = HasSynctype(form, "branddata");
    const std::optional<int> appId = form.Int("appId", 0, INT_MAX);
    const std::optional<std::string> phoneType = form.PhoneType("phoneType");
    // The game's own version is checked but not needed: the reply always holds the whole configuration.
    const bool versioned = form.Int("ver", 0, INT_MAX).has_value();
    if (!form.problem().empty() || !named || !versioned) {
        return Error(kBadForm, form.problem().empty() ? "synctype must be \"branddata\"" : form.problem());
    }
    const Lookup<AppConfig> config = storage_.FindConfig(*appId, *phoneType);
    if (!config.ok) {
        return Error(kStorageFailed, "storage failed");
    }
    if (!config.value) {
        return Error(kUnknownApp, "unknown app");
    }
    nlohmann::json reply = AppConfigJson::ToJson(*config.value);
    // The gems are credited only through GameData, on registration, so they must not appear in
    // this reply.
    reply.erase("Gems");
    reply["state"] = "success";
    reply["type"] = 1;
    return reply;
}

nlohmann::json ServiceReplies::Statistics(FormFields& form) {
    const std::optional<int> appId = form.Int("appId", 0, INT_MAX);
    const bool device = form.PhoneType("phoneType") && form.Text("phoneId");
    const std::optional<std::string> packinfo = form.Text("packinfo");
    const std::optional<int> adType = form.Int("adType", 0, kMaxAdType);
    const bool valid = form.Int("isvalid", 0, INT_MAX).has_value();
    // No synctype is compared here, so the message comes from the form alone.
    if (!form.problem().empty() || !device || !valid) {
        return Error(kBadForm, form.problem());
    }
    if (packinfo->empty()) {
        return Error(kBadForm, "field \"packinfo\" is empty");
    }
    if (!storage_.CountStatistic(*appId, *packinfo, *adType)) {
        return Error(kStorageFailed, "storage failed");
    }
    return Success();
}

}  // namespace config_server
