/*
 * Loads app configurations from a JSON file into a storage in two passes. The first turns every
 * list item into a checked Entry and gives up at the first bad one; the second stores them in file
 * order. A mistake in the last item therefore keeps the earlier ones from being stored.
 */
#include "tools/config-server/ConfigFile.h"

#include <nlohmann/json.hpp>

#include <climits>
#include <fstream>
#include <vector>

#include "tools/config-server/AppConfigJson.h"
#include "tools/config-server/ServerLog.h"

namespace config_server {

namespace {

struct Entry {
    int appId;
    std::string phoneType;
    AppConfig config;
};

// The entry, or nothing with `problem` set.
std::optional<Entry> ReadEntry(const nlohmann::json& item, std::string& problem) {
    // The order of the tests matters: the item must be an object holding the key before operator[]
    // may read it, and the range is compared in long long so that a large id is not cut down to an
    // int.
    if (!item.is_object() || !item.contains("appId") || !item["appId"].is_number_integer() ||
        item["appId"].get<long long>() < 0 || item["appId"].get<long long>() > INT_MAX) {
        problem = "each entry needs an \"appId\" int of at least 0";
        return std::nullopt;
    }
    // A value that is not a string compares unequal to both names, so it is refused here and the
    // string conversion below cannot throw.
    if (!item.contains("phoneType") || (item["phoneType"] != "android" && item["phoneType"] != "iphone")) {
        problem = "each entry needs a \"phoneType\" of \"android\" or \"iphone\"";
        return std::nullopt;
    }
    std::optional<AppConfig> config = AppConfigJson::FromJson(item, problem);
    if (!config) {
        return std::nullopt;
    }
    return Entry{item["appId"].get<int>(), item["phoneType"].get<std::string>(), std::move(*config)};
}

}  // namespace

bool ConfigFile::Load(const std::filesystem::path& file, ServerStorage& storage) {
    std::ifstream stream(file);
    if (!stream.is_open()) {
        LogLine("cannot read the configuration " + file.string());
        return false;
    }
    // The false argument makes a syntax error return a discarded value instead of throwing; the
    // next test catches it.
    const nlohmann::json document = nlohmann::json::parse(stream, nullptr, false);
    if (document.is_discarded() || !document.is_object() || !document.contains("apps") ||
        !document["apps"].is_array()) {
        LogLine("configuration " + file.string() + " is not a JSON object with an \"apps\" list");
        return false;
    }
    std::vector<Entry> entries;
    for (const nlohmann::json& item : document["apps"]) {
        std::string problem;
        std::optional<Entry> entry = ReadEntry(item, problem);
        if (!entry) {
            LogLine("configuration " + file.string() + ": " + problem);
            return false;
        }
        entries.push_back(std::move(*entry));
    }
    for (const Entry& entry : entries) {
        const ConfigStore outcome = storage.StoreConfig(entry.appId, entry.phoneType, entry.config);
        // Stops at the first failure, leaving the entries already stored in place. A kept
        // configuration is no failure: loading the same file twice still succeeds.
        if (outcome == ConfigStore::Failed) {
            return false;
        }
        LogLine("app " + std::to_string(entry.appId) + " on " + entry.phoneType + ": configuration version " +
                std::to_string(entry.config.version) +
                (outcome == ConfigStore::Replaced ? " stored" : " kept the stored one (not higher)"));
    }
    return true;
}

}  // namespace config_server
