#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/input/InputState.h"
#include "platform/scene/ComponentRegistry.h"

namespace gc {

enum class QueryKind {
    Setting,
    Active,
    Visible,
    Exists,
    Text,
    Field,
    Static,
    Position,
    Enabled,
    Scene,
    TimeScale,
    Time,
    Log
};

// One step into a described field: a field or record member, the last maybe indexed.
struct FieldStep {
    std::string name;
    std::optional<std::size_t> index;
};

struct Query {
    QueryKind kind = QueryKind::Scene;
    std::string text;  // as written, for print and for expect's message
    std::string path;  // active, visible, exists, text, field, position, enabled
    std::string key;   // setting
    bool stringSetting = false;
    const TypeInfo* component = nullptr;  // field, enabled
    std::vector<FieldStep> field;         // field, from the component down
    std::string staticName;               // static: CLASS.NAME
};

enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Near, Contains };

// Values compare as numbers when both read as numbers, else as text. Near takes a number
// or a vector ("1 2 3") and allows 0.01 on each number.
bool compareValues(std::string_view actual, CompareOp op, std::string_view expected);

struct ScriptCommand {
    enum class Kind { Frames, Seconds, Call, Key, Touch, Aim, SetSetting, Load, Expect, Print };
    // key KEY, key KEY down, key KEY up
    enum class KeyChange { Tap, Down, Up };
    Kind kind = Kind::Frames;
    int line = 0;

    std::int64_t frames = 0;  // frames
    double seconds = 0;       // seconds

    std::string path;  // call, aim: the object
    const TypeInfo* component = nullptr;
    const OperationInfo* operation = nullptr;
    OpArg arg;              // an object argument holds an empty reference until the call runs
    std::string argObject;  // call: the path of an object argument

    Key pressed = Key::A;                       // key
    KeyChange keyChange = KeyChange::Tap;       // key
    TouchPhase touchPhase = TouchPhase::Began;  // touch
    glm::vec2 touchAt{0.0f};                    // touch: pixels from the bottom-left corner
    int touchId = 0;                            // touch
    glm::vec3 point{0.0f};                      // aim: a world point, unless
    std::string toward;                         // aim: the path of the object to face

    std::string key;                         // settings set
    std::variant<int, std::string> setting;  // settings set
    std::string scene;                       // load
    Query query;                             // expect, print
    CompareOp op = CompareOp::Equal;         // expect
    std::string expected;                    // expect
    bool expectedQuoted = false;             // expect
    std::string written;                     // expect: "QUERY OP VALUE" as written
};

struct ParsedScript {
    std::vector<ScriptCommand> commands;
    std::string error;  // "script:LINE: what is wrong" for the first bad line
};

// Reads the whole script before anything runs, so that a bad line stops it before any
// frame. Component, field and operation names are checked against `registry`.
ParsedScript parseScript(std::string_view source, const ComponentRegistry& registry);

}  // namespace gc
