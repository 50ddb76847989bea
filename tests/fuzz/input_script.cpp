// --input scripts: no crash; a parsed script's actions are in frame order.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/input/InputScript.h"
#include "tests/fuzz/FuzzProperty.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const engine::CaptureLog quiet;
    // The bytes have no terminating zero and may contain zeros, so the length must come from size.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<engine::InputScript> script = engine::InputScript::Parse(text, error);
    if (!script) {
        RequireProperty(!error.empty(), "a refused script says why");
        return 0;
    }
    // Starting at 0 makes the first comparison reject a negative frame as well. Several actions
    // may share a frame, so equal numbers pass.
    std::int64_t previous = 0;
    for (const engine::InputAction& action : script->actions()) {
        RequireProperty(action.frame >= previous, "actions are in frame order, from frame 0");
        previous = action.frame;
    }
    return 0;
}
