#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/scene/JsonValue.h"

namespace gc {

// A text that is not JSON, or JSON that no scene file needs: nested too deep, a key
// written twice, too large. The message is one line without the file's name.
struct JsonError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A JSON text read once into flat arrays and kept as it is: the scene loader reads files of
// megabytes, and a tree of maps would cost most of a load in allocating and freeing alone.
class JsonTree {
  public:
    // Deeper nesting is refused rather than risking the stack of whoever walks the tree.
    static constexpr int kMaxDepth = 500;
    // Offsets into the text are 32 bits wide; no scene comes near.
    static constexpr std::size_t kMaxTextSize = 64u << 20;

    // Stops at `maxValues`: a file of more is refused before it takes all the memory it asks.
    static JsonTree parse(std::string_view text, std::size_t maxValues = SIZE_MAX);

    JsonValue root() const { return {nodes_.data(), text_.data(), 0}; }
    // Every value counts, arrays and objects included; keys don't.
    std::size_t values() const { return nodes_.size(); }

  private:
    class Reader;
    std::vector<JsonNode> nodes_;  // the root first
    std::vector<char> text_;       // keys and strings, unescaped
};

}  // namespace gc
