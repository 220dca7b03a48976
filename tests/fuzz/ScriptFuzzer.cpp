// Any bytes as a scenario script: parsed into commands or refused with a message naming a line,
// never a crash or undefined behaviour; every number read is finite, every drag and id in range.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tools/run/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    runner::Script script = runner::parseScript(std::string(reinterpret_cast<const char*>(data), size));
    if (!script.ok()) {
        if (!script.commands.empty() || script.error.rfind("line ", 0) != 0) std::abort();
        return 0;
    }
    for (const runner::Command& command : script.commands) {
        for (float number : command.numbers) {
            if (!std::isfinite(number)) std::abort();
        }
        if (command.id < 0 || command.id > 1023 || command.steps < 0 || command.steps > 100000) std::abort();
    }
    return 0;
}
