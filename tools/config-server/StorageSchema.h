#pragma once

namespace config_server {

// The tables both storages create, in SQL that SQLite and PostgreSQL read alike. A configuration is
// kept as its JSON text (AppConfigJson) beside its version.
inline constexpr const char* kStorageSchema[] = {
    "CREATE TABLE IF NOT EXISTS devices (app_id INTEGER NOT NULL, phone_id TEXT NOT NULL, "
    "PRIMARY KEY (app_id, phone_id))",
    "CREATE TABLE IF NOT EXISTS uploads (app_id INTEGER NOT NULL, phone_id TEXT NOT NULL, "
    "gems INTEGER NOT NULL, score INTEGER NOT NULL, star_string TEXT NOT NULL, score_string TEXT NOT NULL, "
    "PRIMARY KEY (app_id, phone_id))",
    "CREATE TABLE IF NOT EXISTS configs (app_id INTEGER NOT NULL, phone_type TEXT NOT NULL, "
    "version INTEGER NOT NULL, body TEXT NOT NULL, PRIMARY KEY (app_id, phone_type))",
    "CREATE TABLE IF NOT EXISTS statistics (app_id INTEGER NOT NULL, packinfo TEXT NOT NULL, "
    "ad_type INTEGER NOT NULL, count BIGINT NOT NULL, PRIMARY KEY (app_id, packinfo, ad_type))",
};

}  // namespace config_server
