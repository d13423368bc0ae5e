/*
 * Turns the text of a script into a list of checked commands, or into one error line. Each line is
 * split into tokens, and a LineParser takes these from left to right, checking paths, components,
 * operations, fields and statics against the registry as it goes. Times become frame counts by the
 * run's dt, and the frames of the whole script are held under one limit. The first bad line ends
 * the parse and drops the commands before it. The comparison that ScriptRunner applies to query
 * results while the script plays is here too.
 */
#include "app/Script.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "app/Numbers.h"
#include "platform/core/TextFormat.h"
#include "platform/scene/Event.h"
#include "platform/scene/ObjectLookup.h"

namespace gc {

namespace {

struct Token {
    // A quoted token loses its outer quotes and its escapes here, while a bare word is kept as
    // typed.
    std::string text;
    // Tells "5" the string from 5 the number, and keeps a quoted word from passing as a keyword or
    // an operator.
    bool quoted = false;
    std::size_t begin = 0;  // in the line, for quoting the script back
    std::size_t end = 0;
};

// A bad line; caught once per line and given its number.
struct LineError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One wording for the three checks of the limit: a frames count, a time turned into frames, and
// the sum over the script.
std::string tooManyFrames() {
    return "the script would run more than " + std::to_string(kMaxScriptFrames) + " frames";
}

bool isSpace(char c) {
    return c == ' ' || c == '\t';
}

// A '#' first on the line, or alone before a space, starts a comment; "#TAG" is a path.
std::vector<Token> tokenize(std::string_view line) {
    std::vector<Token> out;
    std::size_t i = 0;
    while (true) {
        while (i < line.size() && isSpace(line[i]))
            ++i;
        if (i == line.size())
            break;
        if (line[i] == '#' && (out.empty() || i + 1 == line.size() || isSpace(line[i + 1])))
            break;
        Token t;
        t.begin = i;
        if (line[i] == '"') {
            t.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\') {
                    // A backslash that ends the line leaves the string open, so it is reported as
                    // unterminated.
                    if (i == line.size())
                        break;
                    const char e = line[i++];
                    if (e != '"' && e != '\\')
                        throw LineError(std::string("bad escape \"\\") + e +
                                        "\" in a string: only \\\" and \\\\");
                    t.text += e;
                } else {
                    t.text += c;
                }
            }
            if (!closed)
                throw LineError("unterminated string");
            // Without this, "a"b would split into two tokens with no space between them.
            if (i < line.size() && !isSpace(line[i]))
                throw LineError("a string must be followed by a space");
        } else {
            // A quoted part inside a word, as in !TYPE.OP("a b"), stays in the word verbatim.
            while (i < line.size() && !isSpace(line[i])) {
                // Spaces end the word only outside quotes, so !TYPE.OP("a b") comes out as one
                // token.
                if (line[i] != '"') {
                    t.text += line[i++];
                    continue;
                }
                t.text += line[i++];
                bool closed = false;
                while (i < line.size()) {
                    const char c = line[i++];
                    t.text += c;
                    // The character after a backslash is copied along with it, so an escaped quote
                    // does not close the quoted part.
                    if (c == '\\' && i < line.size()) {
                        t.text += line[i++];
                    } else if (c == '"') {
                        closed = true;
                        break;
                    }
                }
                if (!closed)
                    throw LineError("unterminated string");
            }
        }
        t.end = i;
        out.push_back(std::move(t));
    }
    return out;
}

// Reads one line, which must hold at least one token. The position only moves forward, and each
// method leaves it after the last word it took. The line is a view of the script's source, so the
// parser must not outlive that text.
class LineParser {
  public:
    LineParser(std::string_view line, std::vector<Token> tokens, const ComponentRegistry& registry,
               double dt)
        : line_(line), tokens_(std::move(tokens)), registry_(registry), dt_(dt) {}

    ScriptCommand parse();

  private:
    std::size_t left() const { return tokens_.size() - pos_; }
    // Does not check for the end, so callers test left() first. The reference stays good while
    // later words are read, because the token list is not changed after construction.
    const Token& next() { return tokens_[pos_++]; }
    [[noreturn]] void usage(const char* form) { throw LineError(std::string("usage: ") + form); }
    void expectLeft(std::size_t n, const char* form) {
        if (left() != n)
            usage(form);
    }
    // Cuts the words from `from` up to but not including `to` out of the line itself, so quotes,
    // escapes and spacing come back as typed. The range must hold at least one token.
    std::string written(std::size_t from, std::size_t to) const {
        return std::string(
            line_.substr(tokens_[from].begin, tokens_[to - 1].end - tokens_[from].begin));
    }

    Query query(const char* form);
    std::string path(const Token& t);
    void callArgument(ScriptCommand& c);
    void worldTarget(ScriptCommand& c, const char* form);
    void comparison(ScriptCommand& c, std::size_t after, const char* form);
    // The next word as seconds, and as frames of the run's dt.
    void secondsAsFrames(ScriptCommand& c, bool zeroAllowed, const char* complaint);
    // The next word as a plain number, or a LineError of complaint and the word.
    float number(const char* complaint);
    int fingerId(const Token& t, const char* command);

    std::string_view line_;
    std::vector<Token> tokens_;
    std::size_t pos_ = 0;
    const ComponentRegistry& registry_;
    double dt_;
};

// Splits at the first dot only: "A.b.c" gives "A" and "b.c", which leaves a nested field path
// whole for FieldPath::parse. A missing, leading or trailing dot is an error that names the form
// in `what`.
std::pair<std::string, std::string> splitDotted(std::string_view text, const char* what) {
    const auto dot = text.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == text.size())
        throw LineError(std::string("expected ") + what + ", got " + inQuotes(text));
    return {std::string(text.substr(0, dot)), std::string(text.substr(dot + 1))};
}

// Throws for an unknown name, so callers can take the address of the result without a null check.
// Queries and commands keep that address until the script plays, so the type must still be there
// then.
const TypeInfo& knownComponent(const ComponentRegistry& registry, const std::string& name) {
    const TypeInfo* type = registry.find(name);
    if (!type)
        throw LineError("unknown component " + inQuotes(name));
    return *type;
}

// Checked now, so that a misspelt name stops the script instead of finding nothing later.
std::string LineParser::path(const Token& t) {
    if (const auto why = ObjectLookup::check(t.text, registry_))
        throw LineError("path " + inQuotes(t.text) + ": " + *why);
    return t.text;
}

// Takes the query's kind and just the words that kind needs, leaving the rest, such as an operator
// and a value, to the caller. `form` is the usage of the whole command, shown when no query
// follows; a query that breaks off shows its own form instead.
Query LineParser::query(const char* form) {
    if (left() == 0)
        usage(form);
    const std::size_t first = pos_;
    const Token& kindToken = next();
    const std::string& k = kindToken.text;
    Query q;
    // Sets the kind and reads the first PATH. Kinds with further words read them after this
    // returns, each with its own check of what is left.
    auto onPath = [&](QueryKind kind, const char* usageForm) {
        q.kind = kind;
        if (left() == 0)
            usage(usageForm);
        q.path = path(next());
    };
    if (kindToken.quoted) {
        throw LineError("expected a query, got the string " + inQuotes(k));
    } else if (k == "setting") {
        q.kind = QueryKind::Setting;
        if (left() == 0)
            usage("setting KEY [string]");
        q.key = next().text;
        // The word is optional, so it is looked at before it is taken. With it the setting is read
        // as a string, without it as an int.
        if (left() > 0 && !tokens_[pos_].quoted && tokens_[pos_].text == "string") {
            q.stringSetting = true;
            ++pos_;
        }
    } else if (k == "active") {
        onPath(QueryKind::Active, "active PATH");
    } else if (k == "visible") {
        onPath(QueryKind::Visible, "visible PATH");
    } else if (k == "exists") {
        onPath(QueryKind::Exists, "exists PATH");
    } else if (k == "text") {
        onPath(QueryKind::Text, "text PATH");
    } else if (k == "position") {
        onPath(QueryKind::Position, "position PATH");
    } else if (k == "distance") {
        onPath(QueryKind::Distance, "distance PATH PATH2");
        if (left() == 0)
            usage("distance PATH PATH2");
        q.otherPath = path(next());
    } else if (k == "bearing") {
        onPath(QueryKind::Bearing, "bearing PATH PATH2");
        if (left() == 0)
            usage("bearing PATH PATH2");
        q.otherPath = path(next());
    } else if (k == "course") {
        onPath(QueryKind::Course, "course PATH PATH2 PATH3");
        // Both remaining paths are counted at once, so the two reads below need no check between
        // them.
        if (left() < 2)
            usage("course PATH PATH2 PATH3");
        q.otherPath = path(next());
        q.thirdPath = path(next());
    } else if (k == "inside") {
        onPath(QueryKind::Inside, "inside PATH");
    } else if (k == "enabled") {
        onPath(QueryKind::Enabled, "enabled PATH COMPONENT");
        if (left() == 0)
            usage("enabled PATH COMPONENT");
        q.component = &knownComponent(registry_, next().text);
    } else if (k == "field") {
        onPath(QueryKind::Field, "field PATH COMPONENT.FIELD");
        if (left() == 0)
            usage("field PATH COMPONENT.FIELD");
        const auto [type, dotted] = splitDotted(next().text, "COMPONENT.FIELD");
        try {
            q.field = FieldPath::parse(knownComponent(registry_, type), dotted);
        } catch (const FieldPathError& e) {
            // parseScript catches only LineError, so the field error is turned into one here to
            // get its line number.
            throw LineError(e.what());
        }
    } else if (k == "static") {
        q.kind = QueryKind::Static;
        if (left() == 0)
            usage("static CLASS.NAME");
        q.staticName = next().text;
        // Called only for its check of the form; the two halves are dropped, since the lookup
        // takes the whole name.
        splitDotted(q.staticName, "CLASS.NAME");
        // ScriptRunner uses the result of this lookup without a null check when the query is
        // evaluated, so an unknown name has to stop here.
        if (!registry_.findStatic(q.staticName))
            throw LineError("no static " + inQuotes(q.staticName));
    } else if (k == "scene") {
        q.kind = QueryKind::Scene;
    } else if (k == "timescale") {
        q.kind = QueryKind::TimeScale;
    } else if (k == "time") {
        q.kind = QueryKind::Time;
    } else if (k == "log") {
        q.kind = QueryKind::Log;
    } else if (k == "layout") {
        q.kind = QueryKind::Layout;
    } else {
        throw LineError("unknown query " + inQuotes(k));
    }
    // Print shows this text before the value, and steer quotes it when the query is of the wrong
    // kind.
    q.text = written(first, pos_);
    return q;
}

std::optional<CompareOp> compareOp(const std::string& s) {
    static const std::pair<const char*, CompareOp> kOps[] = {
        {"==", CompareOp::Equal},  {"!=", CompareOp::NotEqual},
        {"<", CompareOp::Less},    {"<=", CompareOp::LessEqual},
        {">", CompareOp::Greater}, {">=", CompareOp::GreaterEqual},
        {"~=", CompareOp::Near},   {"contains", CompareOp::Contains}};
    for (const auto& [name, op] : kOps)
        if (s == name)
            return op;
    return std::nullopt;
}

// Beyond a float's range a number would turn into infinity in the game.
float asFloat(double value, const Token& t) {
    // Tested before the cast, because converting a double outside a float's range is undefined.
    // 1e39, for example, is a fine double but is refused here.
    if (std::fabs(value) > std::numeric_limits<float>::max())
        throw LineError(cutShort(t.text, 100) + " is beyond the range of a float");
    return static_cast<float>(value);
}

// A prefix alone does not count: "@" and "//" are refused, "@a" and "//a" pass. Whether the path
// is well formed is left to path().
bool isObjectForm(std::string_view s) {
    return s.size() > 1 &&
           (s[0] == '@' || s[0] == '#' || s[0] == '!' || (s.size() > 2 && s.substr(0, 2) == "//"));
}

// Picks the argument's type from its spelling and then checks it against what the operation takes.
// The order of the tests matters: a quoted "5" stays a string, 5 is an int, 5.0 a float, and
// 3000000000, too big for an int, falls through to float.
void LineParser::callArgument(ScriptCommand& c) {
    const std::string call = c.component->name + "." + c.operation->name;
    if (left() == 0) {
        // Leaving the argument out is right only for an operation that takes none.
        if (c.operation->arg != ArgKind::None)
            throw LineError(call + " takes " + argKindName(c.operation->arg));
        return;
    }
    const Token& t = next();
    if (t.quoted) {
        c.arg = t.text;
    } else if (const auto i = parseInt(t.text)) {
        c.arg = *i;
    } else if (const auto f = parseNumber(t.text)) {
        c.arg = asFloat(*f, t);
    } else if (isObjectForm(t.text)) {
        // The empty reference only carries the type for argFits. The object is looked up from
        // argObject when the call is played, as the script is parsed before its scene opens.
        c.arg = Ref<SceneObject>();
        c.argObject = path(t);
    } else {
        throw LineError(inQuotes(t.text) +
                        " is not an argument: an int, a number, a \"string\" or an object "
                        "(@, #, // or ! form)");
    }
    if (!argFits(c.arg, c.operation->arg))
        throw LineError(call + " takes " + argKindName(c.operation->arg) + ", got " +
                        cutShort(line_.substr(t.begin, t.end - t.begin), 100));
}

// PATH, then three numbers for a world point or a second PATH for where that object stands.
void LineParser::worldTarget(ScriptCommand& c, const char* form) {
    // Two words are PATH PATH2 and four are PATH X Y Z, so three, a point short of a coordinate,
    // is refused.
    if (left() != 2 && left() != 4)
        usage(form);
    c.path = path(next());
    // With the first path taken, one word left can only be the second path, since the count was 2
    // or 4.
    if (left() == 1) {
        c.toward = path(next());
        return;
    }
    for (int axis = 0; axis < 3; ++axis)
        c.point[axis] = number("expected a world position X Y Z, got ");
}

// QUERY OP VALUE, then `after` more words for the command's own use.
void LineParser::comparison(ScriptCommand& c, std::size_t after, const char* form) {
    const std::size_t first = pos_;
    c.query = query(form);
    // The count can be checked only after the query, whose length depends on its kind. Until
    // passes 2 here for its "within S".
    if (left() != 2 + after)
        usage(form);
    const Token& opToken = next();
    const auto op = opToken.quoted ? std::nullopt : compareOp(opToken.text);
    if (!op)
        throw LineError("unknown comparison " + inQuotes(opToken.text) +
                        ": ==, !=, <, <=, >, >=, ~= or contains");
    c.op = *op;
    const Token& value = next();
    c.expected = value.text;
    // Only messages use this: compareValues is given the bare text, so 5 and "5" compare alike.
    c.expectedQuoted = value.quoted;
    // With no numbers on this side a ~= could not hold whatever the game did, so the line is
    // refused before anything runs.
    if (c.op == CompareOp::Near && parseNumbers(c.expected).empty())
        throw LineError("~= compares numbers, got " + inQuotes(c.expected));
    // In order, "1 2 3" would compare as text and hold or fail by accident.
    const bool ordered = c.op == CompareOp::Less || c.op == CompareOp::LessEqual ||
                         c.op == CompareOp::Greater || c.op == CompareOp::GreaterEqual;
    if (ordered && parseNumbers(c.expected).size() > 1)
        throw LineError("<, <=, > and >= compare one number or a text, got " +
                        inQuotes(c.expected) + " (use ~= for a vector)");
    // Starts at the query, without the command word, because the failure message puts its own
    // "expected" in front.
    c.written = written(first, pos_);
}

void LineParser::secondsAsFrames(ScriptCommand& c, bool zeroAllowed, const char* complaint) {
    const Token& t = next();
    const auto s = parseNumber(t.text);
    if (t.quoted || !s || *s < 0 || (!zeroAllowed && *s == 0))
        throw LineError(complaint + inQuotes(t.text));
    c.seconds = *s;
    const double frames = framesFor(*s, dt_);
    // Compared while still a double, since a huge count would not fit the integer. Written as a
    // negation so that NaN, as from 0 / 0, is refused too.
    if (!(frames <= kMaxScriptFrames))
        throw LineError(tooManyFrames());
    c.frames = static_cast<std::int64_t>(frames);
}

// Shared by touch and steer, whose name opens the message. IDs count from 0, and a quoted number
// is not taken as one.
int LineParser::fingerId(const Token& t, const char* command) {
    const auto id = t.quoted ? std::nullopt : parseInt(t.text);
    if (!id || *id < 0)
        throw LineError(std::string(command) + " expects a finger ID of 0 or more, got " +
                        inQuotes(t.text));
    return *id;
}

float LineParser::number(const char* complaint) {
    const Token& t = next();
    const auto v = t.quoted ? std::nullopt : parseNumber(t.text);
    if (!v)
        throw LineError(complaint + inQuotes(t.text));
    return asFloat(*v, t);
}

// Dispatches on the first word. Every branch checks its own number of words, so nothing left over
// at the end of a line is silently ignored.
ScriptCommand LineParser::parse() {
    ScriptCommand c;
    const Token& head = next();
    if (head.quoted)
        throw LineError("expected a command, got the string " + inQuotes(head.text));
    const std::string& cmd = head.text;
    using Kind = ScriptCommand::Kind;

    if (cmd == "frames") {
        c.kind = Kind::Frames;
        expectLeft(1, "frames N");
        const Token& t = next();
        const auto n = parseLong(t.text);
        if (t.quoted || !n || *n < 0)
            throw LineError("frames expects a whole number of 0 or more, got " + inQuotes(t.text));
        // Bounds each command by itself, which the running sum in parseScript relies on.
        if (*n > kMaxScriptFrames)
            throw LineError(tooManyFrames());
        c.frames = *n;
    } else if (cmd == "seconds") {
        c.kind = Kind::Seconds;
        expectLeft(1, "seconds S");
        secondsAsFrames(c, true, "seconds expects a number of 0 or more, got ");
    } else if (cmd == "call") {
        c.kind = Kind::Call;
        if (left() < 2 || left() > 3)
            usage("call PATH COMPONENT.OPERATION [ARG]");
        c.path = path(next());
        const auto [type, op] = splitDotted(next().text, "COMPONENT.OPERATION");
        c.component = &knownComponent(registry_, type);
        // Looked up now, so that a misspelt operation stops the script before it starts, and kept
        // for ScriptRunner to invoke.
        c.operation = c.component->operation(op);
        if (!c.operation)
            throw LineError(type + " has no operation " + inQuotes(op));
        callArgument(c);
    } else if (cmd == "key") {
        c.kind = Kind::Key;
        if (left() < 1 || left() > 2)
            usage("key KEY [down|up]");
        const std::string k = next().text;
        const auto key = keyFromName(k);
        if (!key)
            throw LineError("unknown key " + inQuotes(k) +
                            ": a letter, a digit, space, escape, enter, tab, backspace, up, "
                            "down, left, right, shift, ctrl, alt or f1 to f12");
        c.pressed = *key;
        // Without a second word keyChange keeps the default it was made with.
        if (left() == 1) {
            const Token& change = next();
            if (!change.quoted && change.text == "down")
                c.keyChange = ScriptCommand::KeyChange::Down;
            else if (!change.quoted && change.text == "up")
                c.keyChange = ScriptCommand::KeyChange::Up;
            else
                usage("key KEY [down|up]");
        }
    } else if (cmd == "touch") {
        c.kind = Kind::Touch;
        const char* form = "touch down|move|up X Y [ID]";
        // All three phases need X and Y, up included; only the finger's ID may be left out.
        if (left() < 3 || left() > 4)
            usage(form);
        const Token& phase = next();
        if (phase.quoted)
            usage(form);
        if (phase.text == "down")
            c.touchPhase = TouchPhase::Began;
        else if (phase.text == "move")
            c.touchPhase = TouchPhase::Moved;
        else if (phase.text == "up")
            c.touchPhase = TouchPhase::Ended;
        else
            usage(form);
        for (int axis = 0; axis < 2; ++axis)
            c.touchAt[axis] = number("touch expects screen pixels, got ");
        if (left() == 1)
            c.touchId = fingerId(next(), "touch");
    } else if (cmd == "focus") {
        c.kind = Kind::FocusLost;
        // The count is tested first, so the token is looked at only when there is one.
        if (left() != 1 || tokens_[pos_].quoted || tokens_[pos_].text != "lost")
            usage("focus lost");
        ++pos_;
    } else if (cmd == "aim") {
        c.kind = Kind::Aim;
        worldTarget(c, "aim PATH X Y Z | aim PATH PATH2");
    } else if (cmd == "settings") {
        c.kind = Kind::SetSetting;
        if (left() != 3 || tokens_[pos_].quoted || tokens_[pos_].text != "set")
            usage("settings set KEY VALUE");
        ++pos_;
        c.key = next().text;
        const Token& v = next();
        // The quotes choose the type in the store: "5" is saved as a string and 5 as an int. A
        // number such as 1.5 is neither and is refused.
        if (v.quoted) {
            c.setting = v.text;
        } else if (const auto n = parseInt(v.text)) {
            c.setting = *n;
        } else {
            throw LineError("settings set stores an int or a \"string\", got " + v.text);
        }
    } else if (cmd == "load") {
        c.kind = Kind::Load;
        expectLeft(1, "load SCENE");
        c.scene = next().text;
        // A bare word has at least one character, so only a quoted "" gets here empty.
        if (c.scene.empty())
            throw LineError("load needs a scene name");
    } else if (cmd == "expect") {
        c.kind = Kind::Expect;
        comparison(c, 0, "expect QUERY OP VALUE");
    } else if (cmd == "until") {
        c.kind = Kind::Until;
        const char* form = "until QUERY OP VALUE within S";
        const std::size_t first = pos_;
        // Asking for two more words guarantees that "within" and its time are there, so the lines
        // below read them without a check.
        comparison(c, 2, form);
        if (tokens_[pos_].quoted || tokens_[pos_].text != "within")
            usage(form);
        ++pos_;
        secondsAsFrames(c, false, "within expects seconds above 0, got ");
        // Replaces the text that comparison() stored, so that the message for a condition that did
        // not hold also shows the time limit.
        c.written = written(first, pos_);
    } else if (cmd == "print") {
        c.kind = Kind::Print;
        c.query = query("print QUERY");
        if (left() != 0)
            usage("print QUERY");
    } else if (cmd == "click") {
        c.kind = Kind::Click;
        expectLeft(1, "click PATH");
        c.path = path(next());
    } else if (cmd == "screenshot") {
        // Only the name is checked here. Whether a screenshot can be taken depends on the frame
        // hooks, and ScriptRunner finds that out when it plays the command.
        c.kind = Kind::Screenshot;
        expectLeft(1, "screenshot FILE");
        c.file = next().text;
        if (c.file.empty())
            throw LineError("screenshot needs a file name");
    } else if (cmd == "steer") {
        c.kind = Kind::Steer;
        const char* form =
            "steer ID bearing PATH PATH2 | steer ID course PATH PATH2 PATH3 | "
            "steer ID off";
        if (left() < 2)
            usage(form);
        c.touchId = fingerId(next(), "steer");
        // "off" counts only as the last word; with more after it, it is read as a query and
        // reported as unknown.
        if (left() == 1 && !tokens_[pos_].quoted && tokens_[pos_].text == "off") {
            c.steerOff = true;
            ++pos_;
        } else {
            c.query = query(form);
            // ScriptRunner turns the query into an angle each frame and would read any kind but
            // course as a bearing, so the others are refused here.
            if (c.query.kind != QueryKind::Bearing && c.query.kind != QueryKind::Course)
                throw LineError("steer steers by a bearing or a course, got " +
                                inQuotes(c.query.text));
            if (left() != 0)
                usage(form);
        }
    } else if (cmd == "place") {
        c.kind = Kind::Place;
        worldTarget(c, "place PATH X Y Z | place PATH PATH2");
    } else {
        throw LineError("unknown command " + inQuotes(cmd));
    }
    return c;
}

}  // namespace

// Both sides come as text, the way queries print. ~= compares number by number: "1 2 3" is near "1
// 2.01 3" but not "1 2.02 3". The ordering operators reduce both sides to -1, 0 or 1 first and
// then read the answer off that.
bool compareValues(std::string_view actual, CompareOp op, std::string_view expected) {
    if (op == CompareOp::Contains)
        return actual.find(expected) != std::string_view::npos;
    if (op == CompareOp::Near) {
        const auto a = parseNumbers(actual);
        const auto e = parseNumbers(expected);
        // Text that is not numbers, or a different count of them, is simply not near; it raises no
        // error.
        if (a.empty() || a.size() != e.size())
            return false;
        // The slack keeps "within 0.01" inclusive despite decimal rounding.
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!(std::fabs(a[i] - e[i]) <= 0.01 + 1e-9))
                return false;
        return true;
    }
    int order;
    const auto an = parseNumber(actual);
    const auto en = parseNumber(expected);
    // Numbers are compared by value only when both sides are numbers, so "1.0" equals "1" and "10"
    // is above "9". Otherwise the texts are compared character by character, which puts "10" below
    // "9a".
    if (an && en)
        order = *an < *en ? -1 : (*an > *en ? 1 : 0);
    else
        order = actual.compare(expected) < 0 ? -1 : (actual == expected ? 0 : 1);
    switch (op) {
        case CompareOp::Equal:
            return order == 0;
        case CompareOp::NotEqual:
            return order != 0;
        case CompareOp::Less:
            return order < 0;
        case CompareOp::LessEqual:
            return order <= 0;
        case CompareOp::Greater:
            return order > 0;
        case CompareOp::GreaterEqual:
            return order >= 0;
        // Contains and Near have returned above, so this is not reached for them.
        default:
            return false;
    }
}

// The whole number of frames that covers the time, as a double so that the caller can test its
// size before converting. At a dt of 0.01, 0.07 seconds divide to a hair over 7, which rounding up
// alone would make 8 frames. The tolerance grows with the count and is nothing at 0, so a tiny
// time above 0 still gets one frame.
double framesFor(double seconds, double dt) {
    const double exact = seconds / dt;
    const double whole = std::round(exact);
    // Decimals such as 0.3 / 0.1 divide a hair off a whole number; that is no frame.
    if (std::fabs(exact - whole) <= whole * 1e-9)
        return whole;
    return std::ceil(exact);
}

// Parses line by line and stops at the first error. An empty source gives no commands and no
// error, which is a script that ends at once. The commands copy their texts, so the source need
// not be kept afterwards.
ParsedScript parseScript(std::string_view source, const ComponentRegistry& registry, double dt) {
    ParsedScript out;
    std::int64_t frames = 0;
    int lineNo = 0;
    std::size_t at = 0;
    // Runs once more when `at` equals the size, which gives an empty last line after a final
    // newline and does no harm. A last line without a newline sets `at` past the size and ends the
    // loop.
    while (at <= source.size()) {
        std::size_t end = source.find('\n', at);
        if (end == std::string_view::npos)
            end = source.size();
        std::string_view line = source.substr(at, end - at);
        // Lines that end in "\r\n" would otherwise carry the "\r" into their last word.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // Blank and comment lines count too, so the number matches the line in the script.
        ++lineNo;
        at = end + 1;
        try {
            std::vector<Token> tokens = tokenize(line);
            if (tokens.empty())
                continue;
            ScriptCommand c = LineParser(line, std::move(tokens), registry, dt).parse();
            // ScriptRunner starts its own messages with this number while it plays the command.
            c.line = lineNo;
            // Each command is within the bound, so the sum cannot overflow.
            frames += c.frames;
            // An until counts with its full limit, even if its condition would hold sooner. The
            // error names the line that took the sum over.
            if (frames > kMaxScriptFrames)
                throw LineError(tooManyFrames());
            out.commands.push_back(std::move(c));
        } catch (const LineError& e) {
            // The commands already parsed are dropped, so a script with an error has nothing to
            // play.
            out.commands.clear();
            out.error = "script:" + std::to_string(lineNo) + ": " + e.what();
            return out;
        }
    }
    return out;
}

}  // namespace gc
