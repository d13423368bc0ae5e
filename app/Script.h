#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/input/InputState.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldPath.h"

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
    Distance,
    Bearing,
    Course,
    Inside,
    Enabled,
    Scene,
    TimeScale,
    Time,
    Log,
    Layout
};

struct Query {
    QueryKind kind = QueryKind::Scene;
    std::string text;  // as written, for print and for expect's message
    // active, visible, exists, text, field, position, distance, bearing, course, inside, enabled
    std::string path;
    std::string otherPath;  // distance, bearing, course
    std::string thirdPath;  // course
    std::string key;        // setting
    bool stringSetting = false;
    const TypeInfo* component = nullptr;  // enabled
    std::optional<FieldPath> field;       // field
    std::string staticName;               // static: CLASS.NAME
};

enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Near, Contains };

// Values compare as numbers when both read as numbers, else as text. Near takes a number
// or a vector ("1 2 3") and allows 0.01 on each number.
bool compareValues(std::string_view actual, CompareOp op, std::string_view expected);

struct ScriptCommand {
    enum class Kind {
        Frames,
        Seconds,
        Call,
        Click,
        Key,
        Touch,
        FocusLost,
        Aim,
        SetSetting,
        Load,
        Expect,
        Until,
        Print,
        Place,
        Screenshot,
        Steer
    };
    // key KEY, key KEY down, key KEY up
    enum class KeyChange { Tap, Down, Up };
    Kind kind = Kind::Frames;
    int line = 0;

    std::int64_t frames = 0;  // frames; seconds and until's bound, as frames of the run's dt
    double seconds = 0;       // seconds; until: within

    std::string path;  // call, click, place, aim: the object
    const TypeInfo* component = nullptr;
    const OperationInfo* operation = nullptr;
    OpArg arg;              // an object argument holds an empty reference until the call runs
    std::string argObject;  // call: the path of an object argument

    Key pressed = Key::A;                       // key
    KeyChange keyChange = KeyChange::Tap;       // key
    TouchPhase touchPhase = TouchPhase::Began;  // touch
    glm::vec2 touchAt{0.0f};                    // touch: pixels from the bottom-left corner
    int touchId = 0;                            // touch, steer
    bool steerOff = false;                      // steer ID off
    glm::vec3 point{0.0f};                      // place, aim: a world point, unless
    std::string toward;                         // place, aim: the path of an object there

    std::string key;                         // settings set
    std::variant<int, std::string> setting;  // settings set
    std::string scene;                       // load
    std::string file;                        // screenshot
    Query query;                             // expect, until, print, steer
    CompareOp op = CompareOp::Equal;         // expect, until
    std::string expected;                    // expect, until
    bool expectedQuoted = false;             // expect, until
    std::string written;                     // expect, until: "QUERY OP VALUE" as written
};

struct ParsedScript {
    std::vector<ScriptCommand> commands;
    std::string error;  // "script:LINE: what is wrong" for the first bad line
};

// More frames than a script may ask for in all: a typo of a few digits would never end.
constexpr std::int64_t kMaxScriptFrames = 1'000'000'000;

// Frames of `dt` that reach `seconds`: rounded up, except where the excess is rounding noise.
double framesFor(double seconds, double dt);

// Reads the whole script before anything runs, so that a bad line stops it before any
// frame. Paths and component, field and operation names are checked against `registry`;
// `dt` turns seconds into frames.
ParsedScript parseScript(std::string_view source, const ComponentRegistry& registry, double dt);

}  // namespace gc
