/*
 * Checks that script text turns into the right commands or one exact error line, and that the
 * helpers for frame counts, comparisons and input behave as scripts rely on. The parsing tests
 * share a fixture that registers one small component, so the names in a script line resolve
 * without a scene or an engine. Their tables pair a line with the fields or the message it must
 * give, and the parsed commands are inspected but not run. The last tests queue changes in a
 * ScriptInput and step frames by hand to see when they reach an InputState.
 */
#include "app/Script.h"

#include <gtest/gtest.h>

#include "app/ScriptInput.h"

namespace gc {
namespace {

// A record held by value inside a component, which gives the field tests a path of two steps,
// Probe.stats.speed, and a place to ask for a name that does not exist.
struct Stats {
    int hits = 0;
    float speed = 0;
};

}  // namespace

// A template can be specialized only in a namespace that encloses it, so the unnamed namespace
// closes before this and opens again after it. The specialization also has to come before the code
// that registers Probe::stats, since that is where the description of Stats is first needed.
template <>
struct RecordDescription<Stats> {
    // The strings are the names a script writes. They are matched as text, so renaming a C++
    // member leaves scripts working as long as the string stays.
    static void describe(FieldsBuilder<Stats>& b) {
        b.field("hits", &Stats::hits).field("speed", &Stats::speed);
    }
};

namespace {

// The component the script lines talk about. Its operations cover the argument kinds the parser
// tells apart: none, int, number, string and scene object. The bodies stay empty because the tests
// look at the parsed call and do not make it.
class Probe : public Component {
  public:
    int count = 0;
    Stats stats;
    // An array of objects, so a path through it needs an index: @Probe.targets[1] can name an
    // object, while @Probe.targets alone is an error.
    std::vector<Ref<SceneObject>> targets;
    // Being inline, the member has its definition right here, which the registry needs because it
    // takes the address of the variable.
    static inline bool ready = false;

    void reset() {}
    void add(int) {}
    void scale(float) {}
    void rename(const std::string&) {}
    void follow(SceneObject*) {}
};

class ScriptParse : public ::testing::Test {
  protected:
    // Built by the lambda on the first call and then kept for the whole run. That lifetime
    // matters: a parsed command carries pointers such as its operation, and the tests read them
    // after parse() has returned. A registry made anew for each parse could leave them dangling.
    static const ComponentRegistry& registry() {
        static const ComponentRegistry r = [] {
            ComponentRegistry reg;
            reg.describe<Probe>("Probe")
                .field("count", &Probe::count)
                .field("stats", &Probe::stats)
                .field("targets", &Probe::targets)
                .operation("reset", &Probe::reset)
                .operation("add", &Probe::add)
                .operation("scale", &Probe::scale)
                .operation("rename", &Probe::rename)
                .operation("follow", &Probe::follow);
            // A static belongs to no instance, so it is registered under a class name and a
            // variable name, and a script reads it as Probe.ready without an object path.
            reg.describeStatic("Probe", "ready", &Probe::ready);
            return reg;
        }();
        return r;
    }
    static ParsedScript parse(std::string_view source) {
        // The last argument is the frame length in seconds. It turns the seconds in a script into
        // frames for the limit on the whole script: 100000001 s at 0.1 s is 1000000010 frames,
        // just over the 1000000000 allowed. Changing it shifts the expected results of the limit
        // tests.
        return parseScript(source, registry(), 0.1);
    }
    // Parses a line that must give exactly one command. It uses EXPECT because the ASSERT macros
    // return without a value and so cannot be used in a function that returns one. A failure is
    // recorded here and the caller goes on with whatever comes back.
    static ScriptCommand one(std::string_view line) {
        ParsedScript p = parse(line);
        EXPECT_EQ(p.error, "") << line;
        EXPECT_EQ(p.commands.size(), 1u) << line;
        // With no command to return, a default one keeps the caller from indexing an empty vector
        // after the failure has been recorded.
        return p.commands.empty() ? ScriptCommand{} : p.commands[0];
    }
};

using Kind = ScriptCommand::Kind;

TEST_F(ScriptParse, SkipsBlankAndCommentLinesAndKeepsLineNumbers) {
    const ParsedScript p = parse(
        "# a scenario\n"
        "\n"
        "   \t\n"
        "frames 3   # let it settle\n"
        "#frames 9\r\n"
        "seconds 1.5\r\n"
        "frames 1");
    // These two checks stop the test on failure, because the lines below index three commands.
    ASSERT_EQ(p.error, "");
    ASSERT_EQ(p.commands.size(), 3u);
    EXPECT_EQ(p.commands[0].line, 4);
    EXPECT_EQ(p.commands[0].frames, 3);
    EXPECT_EQ(p.commands[1].line, 6);
    EXPECT_DOUBLE_EQ(p.commands[1].seconds, 1.5);
    EXPECT_EQ(p.commands[2].line, 7);
}

TEST_F(ScriptParse, AnEmptyScriptHasNoCommands) {
    // Empty input is a valid script, not an error, so the caller gets an empty list and an empty
    // message.
    const ParsedScript p = parse("");
    EXPECT_EQ(p.error, "");
    EXPECT_TRUE(p.commands.empty());
}

// The # sign has two roles. At the start of a line, or followed by a space as in "frames 3   # let
// it settle", it begins a comment, but in "#visit" as an argument it belongs to a tag path and
// must survive.
TEST_F(ScriptParse, StringsTagsAndQuotedPartsOfPaths) {
    struct Case {
        const char* line;
        const char* path;
    };
    // A word that is quoted as a whole loses its quotes and its escapes: "a \"b\" \\c" arrives as
    // a "b" \c. The space inside the quotes does not split it into two words.
    const Case cases[] = {
        {"expect exists #visit == true", "#visit"},
        {"expect exists #checkpoint[3] == true", "#checkpoint[3]"},
        {R"(expect exists "Canvas/Pause Panel" == true)", "Canvas/Pause Panel"},
        {R"(expect exists "a \"b\" \\c" == true)", R"(a "b" \c)"},
        // A quoted part inside a word stays verbatim for the object lookup.
        {R"(expect exists !Probe.rename("a b") == true)", R"(!Probe.rename("a b"))"},
        {R"(expect exists !Probe.rename("say \"hi\"") == true)", R"(!Probe.rename("say \"hi\""))"},
    };
    for (const Case& c : cases) {
        const ScriptCommand cmd = one(c.line);
        EXPECT_EQ(cmd.query.path, c.path) << c.line;
        // Shows that the words after the path were still split correctly, so a quote or a bracket
        // in the path did not swallow the rest of the line.
        EXPECT_EQ(cmd.expected, "true") << c.line;
    }
}

TEST_F(ScriptParse, CallArgumentsTakeTheKindTheOperationWants) {
    struct Case {
        const char* line;
        const char* operation;
        // An empty initializer picks the first alternative of the variant, which stands for "no
        // argument" and is what Probe.reset must get.
        OpArg arg;
        // The path of an object argument, as text. Parsing has no scene to search, so the argument
        // itself holds a null reference and this string says which object is meant. It is empty
        // for the other kinds.
        const char* argObject;
    };
    // The quotes decide between text and number: "42" in quotes stays a string for rename. An int
    // given to scale keeps its int alternative, so code that makes the call has to accept both int
    // and float where a number is wanted.
    const Case cases[] = {
        {"call Hero Probe.reset", "reset", {}, ""},
        {"call Hero Probe.add 3", "add", 3, ""},
        {"call Hero Probe.add -3", "add", -3, ""},
        {"call Hero Probe.scale 0.5", "scale", 0.5f, ""},
        {"call Hero Probe.scale 2", "scale", 2, ""},  // an int passes for a number
        {R"(call Hero Probe.rename "Big Boss")", "rename", std::string("Big Boss"), ""},
        {R"(call Hero Probe.rename "42")", "rename", std::string("42"), ""},
        {"call Hero Probe.follow @Probe.targets[1]", "follow", Ref<SceneObject>(),
         "@Probe.targets[1]"},
        {"call Hero Probe.follow #enemy[2]", "follow", Ref<SceneObject>(), "#enemy[2]"},
        {"call Hero Probe.follow //Boss", "follow", Ref<SceneObject>(), "//Boss"},
        {"call Hero Probe.follow !Probe.add(3)", "follow", Ref<SceneObject>(), "!Probe.add(3)"},
    };
    for (const Case& c : cases) {
        const ScriptCommand cmd = one(c.line);
        EXPECT_EQ(cmd.kind, Kind::Call) << c.line;
        EXPECT_EQ(cmd.path, "Hero") << c.line;
        // Stops the test on a null operation, since the next line reads through the pointer.
        ASSERT_NE(cmd.operation, nullptr) << c.line;
        EXPECT_EQ(cmd.operation->name, c.operation) << c.line;
        // The alternative is checked apart from the value, so an int 2 stored as a float 2 would
        // be caught.
        EXPECT_EQ(cmd.arg.index(), c.arg.index()) << c.line;
        // Values are compared only when the kinds agree, as a mismatch has already been reported.
        // Object arguments are left out because what identifies them is the path in argObject,
        // checked below.
        if (cmd.arg.index() == c.arg.index() && !std::holds_alternative<Ref<SceneObject>>(c.arg)) {
            EXPECT_TRUE(cmd.arg == c.arg) << c.line;
        }
        EXPECT_EQ(cmd.argObject, c.argObject) << c.line;
    }
}

TEST_F(ScriptParse, OtherCommands) {
    using KeyChange = ScriptCommand::KeyChange;
    struct KeyCase {
        const char* line;
        Key key;
        KeyChange change;
    };
    // A key with no word after it is a tap, that is, a press and a release. Adding down or up asks
    // for just that half, so a script can hold a key over several commands.
    const KeyCase keys[] = {
        {"key space", Key::Space, KeyChange::Tap},
        {"key A", Key::A, KeyChange::Tap},  // single letters fold to lower case
        {"key 7", Key::Num7, KeyChange::Tap},
        {"key w down", Key::W, KeyChange::Down},
        {"key f12 up", Key::F12, KeyChange::Up},
    };
    for (const KeyCase& k : keys) {
        // Adds the script line to any failure in this scope, including those raised inside one(),
        // so the checks below need no message of their own.
        SCOPED_TRACE(k.line);
        const ScriptCommand kc = one(k.line);
        EXPECT_EQ(kc.kind, Kind::Key);
        EXPECT_EQ(kc.pressed, k.key);
        EXPECT_EQ(kc.keyChange, k.change);
    }

    struct TouchCase {
        const char* line;
        TouchPhase phase;
        glm::vec2 at;
        int id;
    };
    // The finger ID is the optional last number and is 0 when left out. Positions may be
    // fractional or negative, so a touch can lie outside the screen.
    const TouchCase touches[] = {
        {"touch down 640 360", TouchPhase::Began, {640, 360}, 0},
        {"touch move 10.5 0 2", TouchPhase::Moved, {10.5f, 0}, 2},
        {"touch up -3 800 1", TouchPhase::Ended, {-3, 800}, 1},
    };
    for (const TouchCase& t : touches) {
        SCOPED_TRACE(t.line);
        const ScriptCommand tc = one(t.line);
        EXPECT_EQ(tc.kind, Kind::Touch);
        EXPECT_EQ(tc.touchPhase, t.phase);
        EXPECT_EQ(tc.touchAt, t.at);
        EXPECT_EQ(tc.touchId, t.id);
    }

    // The command has two forms, told apart by the number of words: three numbers give a world
    // point, one path gives an object to aim at. An empty toward marks the point form.
    const ScriptCommand atPoint = one("aim Hero 1 -2.5 3");
    EXPECT_EQ(atPoint.kind, Kind::Aim);
    EXPECT_EQ(atPoint.path, "Hero");
    EXPECT_EQ(atPoint.point, glm::vec3(1, -2.5f, 3));
    EXPECT_EQ(atPoint.toward, "");
    const ScriptCommand atObject = one("aim @Probe #enemy[1]");
    EXPECT_EQ(atObject.path, "@Probe");
    EXPECT_EQ(atObject.toward, "#enemy[1]");

    // Reused for the rest of the test. Each assignment replaces the whole command, so an empty
    // field below is a result of that line and not a leftover.
    ScriptCommand c;

    c = one("settings set coins 300");
    EXPECT_EQ(c.kind, Kind::SetSetting);
    EXPECT_EQ(c.key, "coins");
    // std::get throws if the variant holds another type, so this checks the stored type as well as
    // the value.
    EXPECT_EQ(std::get<int>(c.setting), 300);
    c = one(R"(settings set "player name" "Ann")");
    EXPECT_EQ(c.key, "player name");
    EXPECT_EQ(std::get<std::string>(c.setting), "Ann");
    // Quotes turn a value that looks like a number into a string; without them, as with 300 above,
    // it is stored as an int.
    c = one(R"(settings set name "7")");
    EXPECT_EQ(std::get<std::string>(c.setting), "7");

    // Exponents are accepted, so 3e1 is 30. The coordinates here are exact in a float, which is
    // why they can be compared without a tolerance.
    c = one("place Hero 1 -2.5 3e1");
    EXPECT_EQ(c.kind, Kind::Place);
    EXPECT_EQ(c.path, "Hero");
    EXPECT_EQ(c.point, glm::vec3(1, -2.5f, 30));
    EXPECT_TRUE(c.toward.empty());
    c = one("place Hero #checkpoint[2]");
    EXPECT_EQ(c.toward, "#checkpoint[2]");

    c = one("load main");
    EXPECT_EQ(c.kind, Kind::Load);
    EXPECT_EQ(c.scene, "main");
    // Zero frames is a valid wait, while -1 is an error in the table of bad lines.
    c = one("frames 0");
    EXPECT_EQ(c.frames, 0);
    c = one(R"(screenshot "out/menu 1.png")");
    EXPECT_EQ(c.kind, Kind::Screenshot);
    EXPECT_EQ(c.file, "out/menu 1.png");
}

// The text of a query is kept as the script has it, from the query word on, so that a message can
// quote it. Runs of spaces and quotes stay in: "visible   Canvas/PausePanel" keeps its three
// spaces.
TEST_F(ScriptParse, QueriesKeepWhatWasWrittenForMessages) {
    struct Case {
        const char* line;
        QueryKind kind;
        const char* text;
    };
    const Case cases[] = {
        {"print setting coins", QueryKind::Setting, "setting coins"},
        {"print setting name string", QueryKind::Setting, "setting name string"},
        {"print active Canvas/PausePanel", QueryKind::Active, "active Canvas/PausePanel"},
        {"print visible   Canvas/PausePanel", QueryKind::Visible, "visible   Canvas/PausePanel"},
        {"print exists @Probe", QueryKind::Exists, "exists @Probe"},
        {R"(print text "Canvas/Big Title")", QueryKind::Text, R"(text "Canvas/Big Title")"},
        {"print field Hero Probe.count", QueryKind::Field, "field Hero Probe.count"},
        {"print static Probe.ready", QueryKind::Static, "static Probe.ready"},
        {"print position Hero", QueryKind::Position, "position Hero"},
        {"print distance Hero @Probe", QueryKind::Distance, "distance Hero @Probe"},
        {"print enabled Hero Probe", QueryKind::Enabled, "enabled Hero Probe"},
        {"print scene", QueryKind::Scene, "scene"},
        {"print timescale", QueryKind::TimeScale, "timescale"},
        {"print time", QueryKind::Time, "time"},
        {"print log", QueryKind::Log, "log"},
    };
    for (const Case& c : cases) {
        const ScriptCommand cmd = one(c.line);
        EXPECT_EQ(cmd.kind, Kind::Print) << c.line;
        EXPECT_EQ(cmd.query.kind, c.kind) << c.line;
        EXPECT_EQ(cmd.query.text, c.text) << c.line;
    }
    // The trailing word "string" is not part of the key. It sets a flag, so the key is still just
    // "name".
    const ScriptCommand s = one("print setting name string");
    EXPECT_EQ(s.query.key, "name");
    EXPECT_TRUE(s.query.stringSetting);

    // The extra spaces around the comparison are there on purpose. They must not reach the
    // expected value, and the written text must start at the query and end at the closing quote.
    const ScriptCommand e = one(R"(expect  position Hero ~= "1 2 3"  )");
    EXPECT_EQ(e.op, CompareOp::Near);
    EXPECT_EQ(e.expected, "1 2 3");
    // Records that the value was quoted, which the text alone no longer shows because the quotes
    // have been removed.
    EXPECT_TRUE(e.expectedQuoted);
    EXPECT_EQ(e.written, R"(position Hero ~= "1 2 3")");
}

// A dotted name is resolved to field descriptions while parsing. The component name is not a step:
// Probe.stats.speed gives stats and then speed. An index is kept apart from the steps, so
// Probe.targets[12] has one step and the index 12.
TEST_F(ScriptParse, FieldPathsStepIntoRecordsAndArrays) {
    struct Case {
        const char* dotted;
        std::vector<std::string> steps;
        // Optional rather than a plain number, because "no index" must differ from index 0.
        std::optional<std::size_t> index;
    };
    const Case cases[] = {
        {"Probe.count", {"count"}, std::nullopt},
        {"Probe.stats", {"stats"}, std::nullopt},
        {"Probe.stats.speed", {"stats", "speed"}, std::nullopt},
        {"Probe.targets", {"targets"}, std::nullopt},
        {"Probe.targets[12]", {"targets"}, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dotted);
        const ScriptCommand cmd = one(std::string("print field Hero ") + c.dotted);
        // Has to hold before the steps are read, since the lines below go through this pointer.
        ASSERT_TRUE(cmd.query.field);
        std::vector<std::string> names;
        for (const FieldInfo* step : cmd.query.field->steps())
            names.push_back(step->name);
        EXPECT_EQ(names, c.steps);
        EXPECT_EQ(cmd.query.field->index(), c.index);
    }
}

// The messages are compared in full, so changing the wording of an error in the parser means
// changing it here as well.
TEST_F(ScriptParse, ABadLineNamesItsLineAndWhatIsWrong) {
    struct Case {
        const char* line;
        const char* error;
    };
    // Which message wins is part of the test: "aim Hero 1 2" has the wrong number of words and
    // gets the usage line, while "aim Hero 1 2 z" has the right shape and is told about "z". A
    // float ends near 3.4e38, so -3.5e38, 4e38 and 1e39 are refused instead of becoming infinite.
    // The form R"x(...)x" is needed where the expected text itself contains a closing bracket
    // followed by a quote, which would end a plain raw string early.
    const Case cases[] = {
        {"jump 3", R"(unknown command "jump")"},
        {R"("frames" 3)", R"(expected a command, got the string "frames")"},
        {"frames", "usage: frames N"},
        {"print distance Hero", "usage: distance PATH PATH2"},
        {"frames 1 2", "usage: frames N"},
        {"frames ten", R"(frames expects a whole number of 0 or more, got "ten")"},
        {"frames -1", R"(frames expects a whole number of 0 or more, got "-1")"},
        {"frames 1.5", R"(frames expects a whole number of 0 or more, got "1.5")"},
        {"frames 1000000001", "the script would run more than 1000000000 frames"},
        {"frames 999999999999", "the script would run more than 1000000000 frames"},
        {"frames 99999999999999999999",
         R"(frames expects a whole number of 0 or more, got "99999999999999999999")"},
        {"seconds 1e308", "the script would run more than 1000000000 frames"},
        {"seconds 100000001", "the script would run more than 1000000000 frames"},
        {"seconds", "usage: seconds S"},
        {"seconds soon", R"(seconds expects a number of 0 or more, got "soon")"},
        {"seconds -0.5", R"(seconds expects a number of 0 or more, got "-0.5")"},
        {"seconds nan", R"(seconds expects a number of 0 or more, got "nan")"},
        {"until time > 1", "usage: until QUERY OP VALUE within S"},
        {"until time > 1 within", "usage: until QUERY OP VALUE within S"},
        {"until time > 1 for 3", "usage: until QUERY OP VALUE within S"},
        {"until time > 1 within 0", R"(within expects seconds above 0, got "0")"},
        {"until time > 1 within 1e308", "the script would run more than 1000000000 frames"},
        {"until time ~= soon within 3", R"(~= compares numbers, got "soon")"},
        {"call Hero", "usage: call PATH COMPONENT.OPERATION [ARG]"},
        {"call Hero Probe.add 1 2", "usage: call PATH COMPONENT.OPERATION [ARG]"},
        {"call Hero reset", R"(expected COMPONENT.OPERATION, got "reset")"},
        {"call Hero Ghost.reset", R"(unknown component "Ghost")"},
        {"call Hero Probe.fly", R"(Probe has no operation "fly")"},
        {"call Hero Probe.add", "Probe.add takes an int"},
        {"call Hero Probe.add 1.5", "Probe.add takes an int, got 1.5"},
        {R"(call Hero Probe.add "1")", R"(Probe.add takes an int, got "1")"},
        {"call Hero Probe.reset 1", "Probe.reset takes no argument, got 1"},
        {"call Hero Probe.scale @Probe", "Probe.scale takes a number, got @Probe"},
        {"call Hero Probe.follow 3", "Probe.follow takes a scene object, got 3"},
        {"call Hero Probe.scale 1e39", "1e39 is beyond the range of a float"},
        {"call Hero Probe.scale -3.5e38", "-3.5e38 is beyond the range of a float"},
        // Every path form's names are checked before anything runs.
        {"call @Ghost Probe.reset", R"(path "@Ghost": unknown component type "Ghost")"},
        {"call Hero Probe.follow @Probe.size", R"(path "@Probe.size": Probe has no field "size")"},
        {"expect exists @Probe.count == false",
         R"(path "@Probe.count": "Probe.count" does not refer to an object)"},
        {"expect exists @Probe.targets == false",
         R"(path "@Probe.targets": "Probe.targets" is an array: give an index, e.g. [0])"},
        {"expect exists @Probe.targets[x] == false",
         R"(path "@Probe.targets[x]": bad index in "targets[x]": expected [0], [1], ...)"},
        {"print exists !Probe.fly", R"(path "!Probe.fly": "Probe" has no operation "fly")"},
        {"print exists !Probe.add(@Ghost)",
         R"x(path "!Probe.add(@Ghost)": argument @Ghost: unknown component type "Ghost")x"},
        {"print exists !Probe.scale(1e39)",
         R"x(path "!Probe.scale(1e39)": argument 1e39 is beyond the range of a float)x"},
        {"print exists !Probe", R"(path "!Probe": expected !COMPONENT.OPERATION, got "!Probe")"},
        {"print active //", R"(path "//": expected //NAME, got "//")"},
        {"print visible #[0]", R"(path "#[0]": expected #TAG, got "[0]")"},
        {"print text Canvas//Title", R"(path "Canvas//Title": an empty name in "Canvas//Title")"},
        {"print position @Probe/", R"(path "@Probe/": an empty name in "@Probe/")"},
        {"print field @Ghost Probe.count", R"(path "@Ghost": unknown component type "Ghost")"},
        {"call Hero Probe.follow Hero",
         R"("Hero" is not an argument: an int, a number, a "string" or an object (@, #, // or ! form))"},
        {"key", "usage: key KEY [down|up]"},
        {"key w down now", "usage: key KEY [down|up]"},
        {"key w held", "usage: key KEY [down|up]"},
        {"focus", "usage: focus lost"},
        {"focus gained", "usage: focus lost"},
        {"focus lost now", "usage: focus lost"},
        {R"(key w "down")", "usage: key KEY [down|up]"},
        {"key Space",
         R"(unknown key "Space": a letter, a digit, space, escape, enter, tab, backspace, up, down, left, right, shift, ctrl, alt or f1 to f12)"},
        {"key f13",
         R"(unknown key "f13": a letter, a digit, space, escape, enter, tab, backspace, up, down, left, right, shift, ctrl, alt or f1 to f12)"},
        {"aim Hero", "usage: aim PATH X Y Z | aim PATH PATH2"},
        {"place Hero 0 1e39 0", "1e39 is beyond the range of a float"},
        {"touch down 4e38 0", "4e38 is beyond the range of a float"},
        {"aim Hero 1 2", "usage: aim PATH X Y Z | aim PATH PATH2"},
        {"aim Hero 1 2 z", R"(expected a world position X Y Z, got "z")"},
        {"print enabled Hero", "usage: enabled PATH COMPONENT"},
        {"print enabled Hero Ghost", R"(unknown component "Ghost")"},
        {"touch down 1", "usage: touch down|move|up X Y [ID]"},
        {"touch tap 1 2", "usage: touch down|move|up X Y [ID]"},
        {"touch down 1 2 3 4", "usage: touch down|move|up X Y [ID]"},
        {"touch down left 2", R"(touch expects screen pixels, got "left")"},
        {"touch down 1 nan", R"(touch expects screen pixels, got "nan")"},
        {"touch up 1 2 -1", R"(touch expects a finger ID of 0 or more, got "-1")"},
        {"touch up 1 2 0.5", R"(touch expects a finger ID of 0 or more, got "0.5")"},
        {"steer 1",
         "usage: steer ID bearing PATH PATH2 | steer ID course PATH PATH2 PATH3 | steer ID off"},
        {"steer left bearing Hero Hero", R"(steer expects a finger ID of 0 or more, got "left")"},
        {"steer 1 distance Hero Hero",
         R"(steer steers by a bearing or a course, got "distance Hero Hero")"},
        {"steer 1 course Hero Hero", "usage: course PATH PATH2 PATH3"},
        {"steer 1 bearing Hero Hero Hero",
         "usage: steer ID bearing PATH PATH2 | steer ID course PATH PATH2 PATH3 | steer ID off"},
        {"settings coins 3", "usage: settings set KEY VALUE"},
        {"settings set coins", "usage: settings set KEY VALUE"},
        {"settings set coins lots", R"(settings set stores an int or a "string", got lots)"},
        {"settings set coins 1.5", R"(settings set stores an int or a "string", got 1.5)"},
        {"load", "usage: load SCENE"},
        {R"(load "")", "load needs a scene name"},
        {"screenshot", "usage: screenshot FILE"},
        {"screenshot a.png b.png", "usage: screenshot FILE"},
        {R"(screenshot "")", "screenshot needs a file name"},
        {"expect", "usage: expect QUERY OP VALUE"},
        {"expect scene", "usage: expect QUERY OP VALUE"},
        {"expect scene main", "usage: expect QUERY OP VALUE"},
        {"expect scene == main extra", "usage: expect QUERY OP VALUE"},
        {"expect scene = main", R"(unknown comparison "=": ==, !=, <, <=, >, >=, ~= or contains)"},
        {R"(expect scene "==" main)",
         R"(unknown comparison "==": ==, !=, <, <=, >, >=, ~= or contains)"},
        {"expect time ~= soon", R"(~= compares numbers, got "soon")"},
        {R"(expect position Hero ~= "1 2 x")", R"(~= compares numbers, got "1 2 x")"},
        {R"(expect position Hero > "0 0.5 0")",
         R"(<, <=, > and >= compare one number or a text, got "0 0.5 0" (use ~= for a vector))"},
        {"expect weather == sunny", R"(unknown query "weather")"},
        {R"(expect "scene" == main)", R"(expected a query, got the string "scene")"},
        {"expect active == true", "usage: expect QUERY OP VALUE"},
        {"print active", "usage: active PATH"},
        {"print setting", "usage: setting KEY [string]"},
        {"print field Hero", "usage: field PATH COMPONENT.FIELD"},
        {"print field Hero count", R"(expected COMPONENT.FIELD, got "count")"},
        {"print field Hero Ghost.count", R"(unknown component "Ghost")"},
        {"print field Hero Probe.size", R"(Probe has no field "size")"},
        {"print field Hero Probe.stats.misses", R"(Probe.stats has no field "misses")"},
        {"print field Hero Probe.count.x", "Probe.count is not a record"},
        {"print field Hero Probe.count[0]", "Probe.count is not an array"},
        {"print field Hero Probe.targets[x]",
         R"(bad index in "targets[x]": expected [0], [1], ...)"},
        {"print field Hero Probe.targets[-1]",
         R"(bad index in "targets[-1]": expected [0], [1], ...)"},
        {"print field Hero Probe.targets[1", R"(bad index in "targets[1": expected [0], [1], ...)"},
        {"print field Hero Probe.targets[0].x", "Probe.targets[...] is not a record"},
        {"print static ready", R"(expected CLASS.NAME, got "ready")"},
        {"print static Probe.steady", R"(no static "Probe.steady")"},
        {"print scene now", "usage: print QUERY"},
        {R"(print text "Canvas)", "unterminated string"},
        {R"(print text "Canvas\")", "unterminated string"},
        {R"(print text "Can\nvas")", R"(bad escape "\n" in a string: only \" and \\)"},
        {R"(print text "Canvas"/Title)", "a string must be followed by a space"},
        {R"(print exists !Probe.rename("x)", "unterminated string"},
        {"click", "usage: click PATH"},
        {"click Canvas/A Canvas/B", "usage: click PATH"},
        {"place Hero 1 2", "usage: place PATH X Y Z | place PATH PATH2"},
        {"place Hero", "usage: place PATH X Y Z | place PATH PATH2"},
        {"place Hero 1 two 3", R"(expected a world position X Y Z, got "two")"},
        {R"(place Hero 1 "2" 3)", R"(expected a world position X Y Z, got "2")"},
    };
    for (const Case& c : cases) {
        // A good line first: the error must name the bad line, and nothing may run.
        const ParsedScript p = parse(std::string("frames 1\n") + c.line + "\nframes 1\n");
        // The tested line stands second in the script, hence the fixed "script:2: " before each
        // expected message.
        EXPECT_EQ(p.error, std::string("script:2: ") + c.error) << c.line;
        // The valid first line must leave no command behind either: one error empties the whole
        // list.
        EXPECT_TRUE(p.commands.empty()) << c.line;
    }
}

// Guards against very long or deeply nested input. A message quotes at most 100 characters of a
// word and then "...", and object arguments may nest eight deep, which bounds the recursion needed
// to handle them.
TEST_F(ScriptParse, LinesOfAnyLengthOrNestingGetAShortAnswer) {
    // Nine calls, one inside the other, around a plain @Probe: one level more than is allowed.
    std::string nine;
    for (int i = 0; i < 9; ++i)
        nine += "!Probe.follow(";
    nine += "@Probe" + std::string(9, ')');
    struct Case {
        // Strings of their own rather than pointers, because these lines are built at run time and
        // the temporaries would be gone before the loop.
        std::string line;
        std::string error;  // the start of the error line, and what it ends with
        std::string ending;
    };
    // The last case peels off one level: "!Probe.follow(" has 14 characters, so starting at 14
    // drops the outermost opening, and taking 15 fewer than the full size also drops the last
    // bracket. Eight levels remain and must parse.
    const Case cases[] = {
        {std::string(100'000, 'x'),
         "script:1: unknown command \"" + std::string(100, 'x') + "...\"", ""},
        {"print exists " + std::string(200'000, '!'),
         "script:1: path \"" + std::string(100, '!') + "...\": expected !COMPONENT.OPERATION",
         "got \"" + std::string(100, '!') + "...\""},
        {"print exists " + nine, "script:1: path \"" + nine.substr(0, 100) + "...\": argument ",
         ": object arguments nested more than 8 deep"},
        {"print exists " + nine.substr(14, nine.size() - 15), "", ""},  // eight deep is fine
    };
    for (const Case& c : cases) {
        // Cut to 60 characters so that a failure does not print a line of 200,000.
        SCOPED_TRACE(c.line.substr(0, 60));
        const std::string error = parse(c.line).error;
        // Needed for the case that expects no error: any string starts and ends with an empty one,
        // so the two checks below would pass there whatever came back.
        EXPECT_EQ(error.empty(), c.error.empty()) << error;
        EXPECT_TRUE(error.starts_with(c.error)) << error;
        EXPECT_TRUE(error.ends_with(c.ending)) << error;
        // The answer must stay short however long the line is, even when a message quotes both the
        // path and the part that is wrong.
        EXPECT_LT(error.size(), 2000u);
    }
}

// The limit is on the sum over the script and includes its bound: 999999999 + 1 frames pass,
// 999999999 + 2 do not. The error names the line where the total goes over, not the longest one.
TEST_F(ScriptParse, TheFramesOfTheWholeScriptAreBounded) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"frames 999999999\nframes 1", ""},
        {"frames 999999999\nframes 2",
         "script:2: the script would run more than 1000000000 frames"},
        // 0.1 s frames: 1e8 s is 1e9 frames.
        {"seconds 50000000\nseconds 50000000", ""},
        {"seconds 50000000\nframes 1\nseconds 50000000",
         "script:3: the script would run more than 1000000000 frames"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(parse(c.script).error, c.error);
    }
}

// A wait must last at least as long as asked, so a part of a frame counts as a whole one: 0.3 s at
// 0.25 s is 1.2 frames and gives 2. Plain rounding up would also add a frame for the tiny error of
// a division.
TEST(FramesFor, RoundsUpExceptForRoundingNoise) {
    struct Case {
        double seconds;
        double dt;
        double frames;
    };
    // The cases close in on the tolerance. 0.5000125 / 0.25 is 2.00005 and must give 3, and so
    // must 2.00000001, so the slack has to stay below 0.00000001 of a frame there. A wider one
    // would cut real waits short.
    const Case cases[] = {
        {0, 0.1, 0},
        {1.4, 0.7, 2},
        {0.3, 0.1, 3},  // 2.9999999999999996 as doubles divide
        {10, 1.0 / 60, 600},
        {0.3, 0.25, 2},
        {0.5000125, 0.25, 3},  // just past two frames: a third one
        {2.00000001, 1, 3},
        {1e9, 1, 1e9},
        {100000001, 0.1, 1000000010},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.seconds) + " s at " + std::to_string(c.dt));
        // Compared exactly, since whole numbers of this size have an exact double.
        EXPECT_EQ(framesFor(c.seconds, c.dt), c.frames);
    }
}

// Values arrive as text, and both sides must read as numbers for a numeric comparison. That makes
// "3" equal to "3.0", while "true" and "1" stay different.
TEST(CompareValues, NumbersWhenBothSidesAreNumbersElseText) {
    struct Case {
        const char* actual;
        CompareOp op;
        const char* expected;
        bool holds;
    };
    using Op = CompareOp;
    // Since "NaN" is compared as text, it equals itself, unlike a floating-point NaN. Near allows
    // 0.01 for each component and needs the same count on both sides. In doubles 1.01 - 1 comes
    // out slightly above 0.01, so a bare test against 0.01 would fail the case at the bound. Text
    // without numbers, such as "none" or an empty string, is not near anything here. Contains
    // respects case and finds an empty text in any value.
    const Case cases[] = {
        {"3", Op::Equal, "3", true},
        {"3", Op::Equal, "3.0", true},
        {"3", Op::NotEqual, "3.0", false},
        {"0.1", Op::Equal, "1e-1", true},
        {"9", Op::Less, "10", true},  // as text "9" > "10"
        {"10", Op::GreaterEqual, "9", true},
        {"-2", Op::LessEqual, "-2", true},
        {"abc", Op::Less, "abd", true},
        {"9", Op::Less, "x", true},  // one side is text: compared as text
        {"true", Op::Equal, "true", true},
        {"true", Op::Equal, "1", false},
        {"Infinity", Op::Equal, "Infinity", true},  // text, not a number
        {"NaN", Op::Equal, "NaN", true},
        {"", Op::Equal, "", true},
        {"", Op::NotEqual, "0", true},
        {"main", Op::Greater, "menu", false},
        {"1.005", Op::Near, "1", true},
        {"1.01", Op::Near, "1", true},  // the bound itself holds
        {"1.02", Op::Near, "1", false},
        {"-0.004", Op::Near, "0", true},
        {"1 2 3", Op::Near, "1.001 2 2.995", true},
        {"1 2 3", Op::Near, "1 2.1 3", false},
        {"1 2 3", Op::Near, "1 2", false},
        {"1 2", Op::Near, "1 2 3", false},
        {"none", Op::Near, "0", false},
        {"", Op::Near, "0", false},
        {"Level complete!", Op::Contains, "complete", true},
        {"Level complete!", Op::Contains, "Complete", false},
        {"anything", Op::Contains, "", true},
        {"first\nsecond", Op::Contains, "second", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(compareValues(c.actual, c.op, c.expected), c.holds)
            << '"' << c.actual << "\" op " << static_cast<int>(c.op) << " \"" << c.expected << '"';
}

// One frame as the driver runs it: the input begins its frame, then the script's changes.
void nextFrame(ScriptInput& script, InputState& input) {
    // The order matters to the tests: the script's changes are applied once the new frame has
    // begun, so they count as events of that frame and can be read as soon as this function
    // returns.
    input.beginFrame();
    script.applyTo(input);
}

// A tap spreads over two frames, so a game that looks at the input once per frame sees both the
// press and the release.
TEST(ScriptInput, ATappedKeyGoesDownInTheNextFrameAndUpInTheOneAfter) {
    ScriptInput script;
    InputState input;
    script.tap(Key::Space);
    // Queuing a tap leaves the input alone until a frame is stepped.
    EXPECT_FALSE(input.keyHeld(Key::Space));
    nextFrame(script, input);
    EXPECT_TRUE(input.keyWentDown(Key::Space));
    // Queued while Space is still down, so the release of one key and the press of the next fall
    // into the same frame.
    script.tap(Key::A);
    nextFrame(script, input);
    EXPECT_TRUE(input.keyWentUp(Key::Space));
    EXPECT_TRUE(input.keyWentDown(Key::A));
    nextFrame(script, input);
    EXPECT_TRUE(input.keyWentUp(Key::A));
    EXPECT_FALSE(input.keyHeld(Key::A));
    // A frame with nothing queued: the release was an event of the frame before and must not be
    // reported again.
    nextFrame(script, input);
    EXPECT_FALSE(input.keyWentUp(Key::A));
}

TEST(ScriptInput, AHeldKeyStaysDownUntilItsUpEvenWhenTappedMeanwhile) {
    ScriptInput script;
    InputState input;
    script.hold(Key::W);
    nextFrame(script, input);
    EXPECT_TRUE(input.keyWentDown(Key::W));
    // The key is already held, so the release that normally ends a tap must not let it go.
    script.tap(Key::W);
    // A tap is over after two frames, so five are enough for a wrong release to show.
    for (int i = 0; i < 5; ++i)
        nextFrame(script, input);
    EXPECT_TRUE(input.keyHeld(Key::W));
    // The held key also has to reach the game's actions, where W pushes the MoveY axis to 1.
    EXPECT_EQ(input.actions().axis(Axis::MoveY), 1);
    script.release(Key::W);
    EXPECT_TRUE(input.keyHeld(Key::W));  // up in the next frame, not at once
    nextFrame(script, input);
    EXPECT_TRUE(input.keyWentUp(Key::W));
    EXPECT_FALSE(input.keyHeld(Key::W));
}

TEST(ScriptInput, TouchesArriveInTheNextFrameInTheirOrder) {
    ScriptInput script;
    InputState input;
    // Two events for the same finger before one frame. Both must arrive, the start before the
    // move; keeping just the latest would lose the start of the touch.
    script.touch(TouchPhase::Began, 1, {100, 50});
    script.touch(TouchPhase::Moved, 1, {120, 50});
    EXPECT_TRUE(input.touches().empty());
    nextFrame(script, input);
    // Stops the test if the count is wrong, because the checks below index the list.
    ASSERT_EQ(input.touches().size(), 2u);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(input.touches()[1].position, glm::vec2(120, 50));
    EXPECT_TRUE(input.touchHeld(1));
    script.touch(TouchPhase::Ended, 1, {120, 50});
    nextFrame(script, input);
    // One entry, not three: the touches of the frame before are gone from the list.
    ASSERT_EQ(input.touches().size(), 1u);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Ended);
    // The finger counts as lifted in the same frame that still lists its Ended event, so code that
    // needs the last position has to take it from the event.
    EXPECT_FALSE(input.touchHeld(1));
}

}  // namespace
}  // namespace gc
