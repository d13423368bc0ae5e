#include "app/HeadlessDriver.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>

#include "app/AllComponents.h"
#include "app/GameSetup.h"
#include "app/Numbers.h"
#include "app/Script.h"
#include "app/ScriptInput.h"
#include "platform/camera/FollowCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/TextFormat.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/device/DebugLog.h"
#include "platform/device/Reachability.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/ObjectLookup.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "toolkit/IButton.h"

namespace gc {

namespace {

// Shown after "got": quoted when a bare word would hide what it is.
std::string shownValue(const std::string& value, bool quoted) {
    bool plain = !quoted && !value.empty();
    for (char c : value)
        plain = plain && c != ' ' && c != '\t' && c != '\n' && c != '"';
    if (plain)
        return value;
    std::string out = "\"";
    for (char c : value) {
        if (c == '"' || c == '\\')
            out += '\\';
        if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out + "\"";
}

// A finger that steers moves this far sideways from where it went down for each degree the
// car is off its course, up to the reach: a full turn at 10 degrees off, gentle near the line.
constexpr float kSteerPixelsPerDegree = 10;
constexpr float kSteerReach = 100;

// Ends the script with an exit status; the line saying why is already written.
struct Stop {
    int status;
};

}  // namespace

class ScriptRunner {
  public:
    ScriptRunner(Engine& engine, ParsedScript script, float dt, std::ostream& out,
                 std::ostream& err, ScriptFrameHooks hooks)
        : engine_(engine),
          script_(std::move(script)),
          dt_(dt),
          out_(out),
          err_(err),
          hooks_(std::move(hooks)) {}

    // The commands up to and including the next frame; the exit status once the script ended.
    std::optional<int> advance() {
        try {
            for (;;) {
                if (framesLeft_ > 0) {
                    --framesLeft_;
                    frame();
                    if (waiting_ && holds(*waiting_)) {
                        waiting_ = nullptr;
                        framesLeft_ = 0;
                    }
                    return std::nullopt;
                }
                if (waiting_)
                    fail("until " + waiting_->written + " did not hold, got " +
                             shownValue(evaluate(waiting_->query), waiting_->expectedQuoted),
                         1);
                if (next_ == script_.commands.size())
                    return 0;
                const ScriptCommand& c = script_.commands[next_++];
                line_ = c.line;
                if (c.kind == ScriptCommand::Kind::Frames || c.kind == ScriptCommand::Kind::Seconds)
                    framesLeft_ = c.frames;
                else if (c.kind == ScriptCommand::Kind::Until) {
                    if (!holds(c)) {
                        waiting_ = &c;
                        framesLeft_ = c.frames;
                    }
                } else
                    step(c);
            }
        } catch (const Stop& stop) {
            return stop.status;
        } catch (const std::exception& e) {
            err_ << "script:" << line_ << ": the game failed: " << e.what() << '\n';
            return 2;
        }
    }

  private:
    [[noreturn]] void fail(const std::string& message, int status = 2) {
        err_ << "script:" << line_ << ": " << message << '\n';
        throw Stop{status};
    }

    void frame() {
        InputState& input = InputState::current();
        input.beginFrame();
        if (hooks_.beforeFrame)
            hooks_.beforeFrame(input);
        steer();
        input_.applyTo(input);
        engine_.frame(dt_);
        const std::string loadError = engine_.takeLoadError();
        if (!loadError.empty()) {
            err_ << loadError << '\n';
            throw Stop{2};
        }
        if (hooks_.afterFrame)
            if (const std::optional<int> status = hooks_.afterFrame())
                throw Stop{*status};
    }

    SceneObject& object(const std::string& path) {
        const Checked<SceneObject*> found = ObjectLookup::find(path);
        if (!found)
            fail("no object at " + path + " (" + found.error() + ")");
        return *found.value();
    }

    void step(const ScriptCommand& c) {
        using Kind = ScriptCommand::Kind;
        switch (c.kind) {
            case Kind::Frames:
            case Kind::Seconds:
                break;  // advance() plays them a frame at a time
            case Kind::Call:
                call(c);
                break;
            case Kind::Place: {
                // Bodies and triggers pick the move up at the next physics step; a teleport
                // lends a kinematic body no speed.
                SceneObject& o = object(c.path);
                if (RigidBody* body = o.getComponent<RigidBody>())
                    body->jumpWithObject();
                o.transform().setPosition(targetPoint(c));
                break;
            }
            case Kind::Click:
                click(c.path);
                break;
            case Kind::Key:
                if (c.keyChange == ScriptCommand::KeyChange::Tap)
                    input_.tap(c.pressed);
                else if (c.keyChange == ScriptCommand::KeyChange::Down)
                    input_.hold(c.pressed);
                else
                    input_.release(c.pressed);
                break;
            case Kind::Touch:
                // The script takes the finger back from steering.
                steering_.erase(c.touchId);
                if (c.touchPhase == TouchPhase::Began)
                    fingerDown_[c.touchId] = c.touchAt;
                else if (c.touchPhase == TouchPhase::Ended)
                    fingerDown_.erase(c.touchId);
                input_.touch(c.touchPhase, c.touchId, c.touchAt);
                break;
            case Kind::Steer:
                if (c.steerOff)
                    steering_.erase(c.touchId);
                else if (fingerDown_.count(c.touchId) == 0)
                    fail("steer: finger " + std::to_string(c.touchId) +
                         " is not down (touch down X Y " + std::to_string(c.touchId) + " first)");
                else
                    steering_[c.touchId] = &c.query;
                break;
            case Kind::FocusLost:
                input_.loseFocus();
                break;
            case Kind::Aim:
                aim(c);
                break;
            case Kind::SetSetting: {
                StoredSettings& settings = StoredSettings::current();
                // Such a store takes the value and loses it at the end of the run.
                if (settings.file().empty())
                    fail("settings set " + c.key +
                         " could not be saved (the settings file could not be opened, so this "
                         "run keeps its settings in memory only)");
                const int* v = std::get_if<int>(&c.setting);
                if (!(v ? settings.setInt(c.key, *v)
                        : settings.setString(c.key, std::get<std::string>(c.setting))))
                    fail("settings set " + c.key + " could not be saved (" +
                         settings.unsavedReason() + ")");
                break;
            }
            case Kind::Load:
                try {
                    engine_.openScene(c.scene);
                } catch (const SceneLoadError& e) {
                    err_ << e.what() << '\n';
                    throw Stop{2};
                }
                break;
            case Kind::Expect: {
                const std::string actual = evaluate(c.query);
                if (!compareValues(actual, c.op, c.expected))
                    fail("expected " + c.written + ", got " + shownValue(actual, c.expectedQuoted),
                         1);
                break;
            }
            case Kind::Until:
                break;  // advance() plays its frames and checks after each
            case Kind::Screenshot: {
                if (!hooks_.screenshot)
                    fail("screenshot needs the window (run without --headless)");
                std::string why;
                if (!hooks_.screenshot(c.file, &why))
                    fail("screenshot " + c.file + ": " + why);
                break;
            }
            case Kind::Print: {
                // Evaluated first: a query that fails must leave no half line behind.
                const std::string value = evaluate(c.query);
                // Flushed: a watcher may end the game at any line.
                out_ << c.query.text << " = " << value << std::endl;
                break;
            }
        }
    }

    void call(const ScriptCommand& c) {
        SceneObject& o = object(c.path);
        Component* component = c.component->find(o);
        if (!component)
            fail("no " + c.component->name + " on " + c.path);
        OpArg arg = c.arg;
        if (!c.argObject.empty())
            arg = Ref<SceneObject>(&object(c.argObject));
        c.operation->invoke(*component, arg);
    }

    // place and aim: the world point given, or where the object named stands now.
    glm::vec3 targetPoint(const ScriptCommand& c) {
        return c.toward.empty() ? c.point : object(c.toward).transform().position();
    }

    // As a player turning the view: a follow camera keeps the new direction as its own, and
    // turns about what it follows, so that its centre line passes through the point.
    void aim(const ScriptCommand& c) {
        SceneObject& o = object(c.path);
        const glm::vec3 point = targetPoint(c);
        FollowCamera* follow = o.getComponent<FollowCamera>();
        const glm::vec3 from = follow ? follow->pivot() : o.transform().position();
        if (!(glm::length(point - from) > 0))
            fail("cannot aim " + c.path + " at where it stands");
        if (follow)
            follow->lookThrough(point);
        else
            o.transform().lookAlong(point - from);
    }

    // Down in one frame and up in the next at the centre of the object's rectangle, with a
    // finger the script isn't holding, so whatever lies on top there takes the tap.
    void click(const std::string& path) {
        SceneObject& o = object(path);
        const UiRect* rect = o.getComponent<UiRect>();
        if (!rect)
            fail("click: " + path + " has no UI rectangle (UiRect)");
        UiSystem::current()->layOut();
        if (!rect->canvas())
            fail("click: " + path + " is not on a canvas");
        const glm::vec2 at = rect->screenRect().centre();
        int finger = 0;
        while (InputState::current().touchHeld(finger))
            ++finger;
        input_.touch(TouchPhase::Began, finger, at);
        frame();
        input_.touch(TouchPhase::Ended, finger, at);
        frame();
    }

    std::string field(const Query& q) {
        const FieldPath& path = *q.field;
        SceneObject& o = object(q.path);
        Component* component = path.type().find(o);
        if (!component)
            fail("no " + path.type().name + " on " + q.path);
        void* owner = path.owner(*component);
        const FieldInfo& f = path.field();
        if (const auto index = path.index()) {
            const std::size_t length = f.length(owner);
            if (*index >= length)
                fail(path.written() + "[" + std::to_string(*index) + "] is past the end (" +
                     std::to_string(length) + " entries) on " + q.path);
            return f.element(owner, *index);
        }
        return f.text(owner);
    }

    // Degrees from where `from` faces to where `to` lies, seen from above, to its right
    // positive: what a driver reads to steer.
    static float bearing(const Transform& from, glm::vec3 to) {
        const glm::vec3 ahead = from.forward(), away = to - from.position();
        const float right = ahead.z * away.x - ahead.x * away.z;
        const float along = ahead.x * away.x + ahead.z * away.z;
        return glm::degrees(std::atan2(right, along));
    }

    // The bearing of the point on the line from a to b that lies a second and a half of the
    // object's speed further on than it (b itself when that is nearer): steering by it brings a car
    // onto a road's middle line and holds it there, as a driver looking down the road does.
    static float course(const SceneObject& from, glm::vec3 a, glm::vec3 b) {
        constexpr float kLookingAheadSeconds = 1.5f, kLookingAheadAtLeast = 10;
        const RigidBody* body = from.getComponent<RigidBody>();
        const float lookingAhead = std::max(
            kLookingAheadAtLeast, body ? glm::length(body->velocity()) * kLookingAheadSeconds : 0);
        const glm::vec3 along = b - a, at = from.transform().position() - a;
        const float length = std::hypot(along.x, along.z);
        if (length < 1e-3f)
            return bearing(from.transform(), b);
        const float on = (along.x * at.x + along.z * at.z) / length + lookingAhead;
        return bearing(from.transform(), on >= length ? b : a + along * (on / length));
    }

    float angle(const Query& q) {
        const SceneObject& from = object(q.path);
        const glm::vec3 to = object(q.otherPath).transform().position();
        return q.kind == QueryKind::Course
                   ? course(from, to, object(q.thirdPath).transform().position())
                   : bearing(from.transform(), to);
    }

    // As a driver's hand on the stick, each frame: sideways from where the finger went down,
    // by how far the car is off its bearing or course.
    void steer() {
        for (const auto& [finger, query] : steering_) {
            const float off =
                std::clamp(angle(*query) * kSteerPixelsPerDegree, -kSteerReach, kSteerReach);
            input_.touch(TouchPhase::Moved, finger, fingerDown_[finger] + glm::vec2(off, 0));
        }
    }

    bool holds(const ScriptCommand& c) {
        return compareValues(evaluate(c.query), c.op, c.expected);
    }

    // Every shown button and label under a canvas, where the layout put it on the screen, so
    // a check can tell one cut off by the screen's edge or lying over another.
    static std::string layout() {
        UiSystem::current()->layOut();
        std::string lines;
        std::function<void(const SceneObject&)> walk = [&](const SceneObject& o) {
            if (!o.activeInHierarchy())
                return;
            const UiRect* rect = o.getComponent<UiRect>();
            const TextLabel* label = o.getComponent<TextLabel>();
            const char* kind = o.getComponent<IButton>()       ? "button"
                               : label && !label->text.empty() ? "label"
                                                               : nullptr;
            if (rect && rect->canvas() && kind) {
                const Rect r = rect->screenRect();
                if (!lines.empty())
                    lines += '\n';
                lines += o.path() + " " + kind + " " + shortestFloat(r.min.x) + " " +
                         shortestFloat(r.min.y) + " " + shortestFloat(r.size.x) + " " +
                         shortestFloat(r.size.y);
            }
            for (const auto& child : o.children())
                walk(*child);
        };
        for (const Canvas* canvas : UiSystem::current()->canvases())
            walk(canvas->object());
        return lines;
    }

    std::string evaluate(const Query& q) {
        switch (q.kind) {
            case QueryKind::Setting:
                return q.stringSetting ? StoredSettings::current().getString(q.key, "")
                                       : std::to_string(StoredSettings::current().getInt(q.key, 0));
            case QueryKind::Active:
                return object(q.path).activeSelf() ? "true" : "false";
            case QueryKind::Visible:
                return object(q.path).activeInHierarchy() ? "true" : "false";
            case QueryKind::Exists:
                return ObjectLookup::find(q.path) ? "true" : "false";
            case QueryKind::Text: {
                const TextLabel* label = object(q.path).getComponent<TextLabel>();
                if (!label)
                    fail("no TextLabel on " + q.path);
                return label->text;
            }
            case QueryKind::Field:
                return field(q);
            case QueryKind::Static:
                return ComponentRegistry::instance().findStatic(q.staticName)->text();
            case QueryKind::Position:
                return FieldCodec<glm::vec3>::text(object(q.path).transform().position());
            case QueryKind::Distance:
                return shortestFloat(glm::length(object(q.path).transform().position() -
                                                 object(q.otherPath).transform().position()));
            case QueryKind::Bearing:
            case QueryKind::Course:
                return shortestFloat(angle(q));
            case QueryKind::Inside: {
                const SceneObject& o = object(q.path);
                const PhysicsWorld* world = PhysicsWorld::of(Engine::current().scene());
                const SceneObject* around =
                    world ? world->solidAround(o.transform().position(), &o) : nullptr;
                return around ? around->path() : "none";
            }
            case QueryKind::Enabled: {
                const Component* component = q.component->find(object(q.path));
                if (!component)
                    fail("no " + q.component->name + " on " + q.path);
                return component->enabled() ? "true" : "false";
            }
            case QueryKind::Scene:
                return engine_.sceneName();
            case QueryKind::TimeScale:
                return shortestFloat(Time::timeScale());
            case QueryKind::Time:
                return shortestDouble(Time::time());
            case QueryKind::Log: {
                std::string all;
                for (const std::string& l : DebugLog::lines()) {
                    if (!all.empty())
                        all += '\n';
                    all += l;
                }
                return all;
            }
            case QueryKind::Layout:
                return layout();
        }
        return {};
    }

    Engine& engine_;
    const ParsedScript script_;
    float dt_;
    std::ostream& out_;
    std::ostream& err_;
    const ScriptFrameHooks hooks_;
    ScriptInput input_;
    int line_ = 0;
    std::size_t next_ = 0;                    // the command after the one playing
    std::int64_t framesLeft_ = 0;             // of the frames, seconds or until command playing
    const ScriptCommand* waiting_ = nullptr;  // the until command playing
    std::map<int, glm::vec2> fingerDown_;     // where each finger the script holds went down
    std::map<int, const Query*> steering_;    // fingers that steer, and by what
};

namespace {

bool readScript(const std::string& name, std::istream& in, std::string* source,
                std::string* error) {
    std::ostringstream text;
    if (name == "-") {
        text << in.rdbuf();
        *source = text.str();
        return true;
    }
    std::error_code ec;
    if (std::filesystem::is_directory(name, ec)) {
        *error = "cannot read the script " + name + ": it is a folder";
        return false;
    }
    errno = 0;
    std::ifstream file(name, std::ios::binary);
    if (!file) {
        *error = "cannot read the script " + name;
        if (errno != 0)
            *error += std::string(": ") + std::strerror(errno);
        return false;
    }
    text << file.rdbuf();
    *source = text.str();
    return true;
}

}  // namespace

bool prepareScript(const Options& options, std::istream& in, ParsedScript* script,
                   std::string* error) {
    describeAllComponents();
    std::string source;
    if (options.script && !readScript(*options.script, in, &source, error)) {
        *error = "grapple-city: " + *error;
        return false;
    }
    // The whole script is checked before the scene opens, so a bad line costs no frames.
    *script = parseScript(source, ComponentRegistry::instance(), options.dt);
    *error = script->error;
    return error->empty();
}

ScriptPlayer::ScriptPlayer(Engine& engine, ParsedScript script, float dt, std::ostream& out,
                           std::ostream& err, ScriptFrameHooks hooks)
    : runner_(std::make_unique<ScriptRunner>(engine, std::move(script), dt, out, err,
                                             std::move(hooks))) {}

ScriptPlayer::~ScriptPlayer() = default;

std::optional<int> ScriptPlayer::advance() {
    return runner_->advance();
}

int runScript(Engine& engine, const ParsedScript& script, float dt, std::ostream& out,
              std::ostream& err, const ScriptFrameHooks& hooks) {
    ScriptPlayer player(engine, script, dt, out, err, hooks);
    for (;;)
        if (const std::optional<int> status = player.advance())
            return *status;
}

int runHeadless(const Options& options, std::istream& in, std::ostream& out, std::ostream& err) {
    // First, so that every way out hands the log and settings back to their defaults.
    GameSession session;
    std::string why;
    if (!openGameLog(options, err, &why)) {
        err << why << '\n';
        return 2;
    }
    ParsedScript script;
    if (!prepareScript(options, in, &script, &why)) {
        err << why << '\n';
        return 2;
    }
    // Without a window the network is always there, so runs don't depend on the machine.
    Reachability::pretend(NetworkState::ViaLocalAreaNetwork);
    if (!startGame(options, session, &why)) {
        err << why << '\n';
        return 2;
    }
    return runScript(*session.engine, script, static_cast<float>(options.dt), out, err);
}

}  // namespace gc
