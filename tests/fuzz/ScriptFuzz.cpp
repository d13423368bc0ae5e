// Any bytes as a driver script: read whole, or refused at one line, never anything else.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "app/AllComponents.h"
#include "app/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    gc::describeAllComponents();
    const std::string_view source(reinterpret_cast<const char*>(data), size);
    const gc::ParsedScript script =
        gc::parseScript(source, gc::ComponentRegistry::instance(), 1.0 / 60.0);
    const bool refused = !script.error.empty();
    if (refused && !script.commands.empty())
        throw std::logic_error("a refused script kept commands");
    if (refused &&
        (!script.error.starts_with("script:") || script.error.find('\n') != std::string_view::npos))
        throw std::logic_error("a refusal that is not one script: line");
    return 0;
}
