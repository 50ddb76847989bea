#include "pages/LoggingBridge.h"

#include "engine/base/Log.h"

std::string LoggingBridge::DropLine(std::string_view operation) {
    return "bridge: " + std::string(operation) + " dropped, no platform bridge";
}

void LoggingBridge::Drop(std::string_view operation) {
    engine::Log::Info(DropLine(operation));
}
