/*
 * Turns the program's arguments into an Options value or a one-line error, and supplies the help
 * text, the version text and the default content folder. Parsing goes once from left to right,
 * checking each value as it is read. Rules that involve several options wait until after the loop,
 * so the order of the arguments does not matter to them. Nothing is opened or started here; the
 * result only records what was asked for.
 */
#include "app/CommandLine.h"

#include <cmath>

#include "app/Numbers.h"
#include "platform/device/ProgramLocation.h"

namespace gc {

// The defaults are typed out by hand and repeat those in Options, such as menu, 1/60 and 1280x720,
// so a change there has to be made here too.
std::string usageText() {
    return "usage: grapple-city [--headless] [--data-dir DIR] [--content DIR] [--scene NAME]\n"
           "                    [--level N] [--dt SECONDS] [--seed N] [--ads fill|nofill|paced]\n"
           "                    [--script FILE|-] [--log FILE] [--frames N [--screenshot FILE]]\n"
           "                    [--window WIDTHxHEIGHT]\n"
           "                    [--version] [--help]\n"
           "\n"
           "  --headless         run without a window, driven by a script\n"
           "  --data-dir DIR     folder of the stored settings (default: the user's data "
           "folder)\n"
           "  --content DIR      folder of the scenes and templates (default: the content "
           "installed\n"
           "                     beside the program, share/grapple-city/content)\n"
           "  --scene NAME       first scene to open (default: menu)\n"
           "  --level N          level number chosen before the first scene opens (default: 0)\n"
           "  --dt SECONDS       real seconds per frame (default: 1/60)\n"
           "  --seed N           seed of every random draw\n"
           "  --ads fill|nofill|paced\n"
           "                     whether simulated ad requests load, fail, or load an\n"
           "                     interstitial at most every 180 s of play (default: paced in\n"
           "                     the window without a script, else fill)\n"
           "  --script FILE|-    the script to run; - reads standard input\n"
           "  --log FILE         where debug-log lines go (default: standard error)\n"
           "  --frames N         in the window: stop after N frames\n"
           "  --screenshot FILE  in the window: save a PNG of frame N (needs --frames)\n"
           "  --window WxH       in the window: its size at start, in pixels (1280x720)\n"
           "  --version          show the version\n"
           "  --help             show this text\n";
}

std::filesystem::path defaultContentDir() {
    return ProgramLocation::content();
}

// The macro has to expand to a string literal, because it is joined to its neighbours at compile
// time.
std::string versionText() {
    return "grapple-city " GC_VERSION "\n";
}

// When error is set, options holds whatever was read before the failure, so the caller has to look
// at error first. An option given twice keeps its last value.
CommandLine parseCommandLine(const std::vector<std::string>& args) {
    CommandLine result;
    Options& o = result.options;
    // Kept apart from o.ads so that the end can tell an option not given from one that names the
    // default.
    std::optional<AdsFill> ads;
    // The size alone can't show this, since --window 1280x720 equals the default.
    bool windowAsked = false;
    auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--headless") {
            o.headless = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            o.help = true;
            continue;
        }
        if (arg == "--version") {
            o.version = true;
            continue;
        }
        // A new option with a value needs its name here as well as a branch below. Without the
        // name it is reported as unknown; without the branch its value is swallowed in silence.
        static const char* const kValued[] = {
            "--data-dir", "--content", "--scene", "--level",  "--dt",         "--seed",
            "--ads",      "--script",  "--log",   "--frames", "--screenshot", "--window"};
        bool valued = false;
        for (const char* name : kValued)
            valued = valued || arg == name;
        if (!valued) {
            // A lone dash is no option, so outside a value's place it is reported as an unexpected
            // argument.
            if (arg.size() > 1 && arg[0] == '-')
                return fail("unknown option \"" + arg + "\"");
            return fail("unexpected argument \"" + arg + "\"");
        }
        // A lone "-" is a value (the script on standard input); other dashes start options.
        if (i + 1 == args.size() || (args[i + 1].size() > 1 && args[i + 1].rfind("--", 0) == 0))
            return fail(arg + " needs a value");
        // Steps past the value so that the loop does not read it as the next option. A value with
        // a single dash gets this far, so --level -5 reaches parseInt.
        const std::string& value = args[++i];
        const std::string got = ", got \"" + value + "\"";

        if (arg == "--data-dir") {
            if (value.empty())
                return fail("--data-dir needs a folder" + got);
            o.dataDir = value;
        } else if (arg == "--content") {
            if (value.empty())
                return fail("--content needs a folder" + got);
            o.content = value;
        } else if (arg == "--scene") {
            if (value.empty())
                return fail("--scene needs a scene name" + got);
            o.scene = value;
        } else if (arg == "--level") {
            const auto n = parseInt(value);
            if (!n)
                return fail("--level expects a whole number" + got);
            o.level = *n;
        } else if (arg == "--dt") {
            const auto n = parseNumber(value);
            if (!n)
                return fail("--dt expects a number of seconds" + got);
            if (*n <= 0)
                return fail("--dt expects seconds above 0" + got);
            // Frames run on float seconds.
            const float asFloat = static_cast<float>(*n);
            // Written as a negated test so that NaN fails too. A value like 1e-50 is above 0 as a
            // double but becomes 0 as a float, and the game would stand still.
            if (!(asFloat > 0) || !std::isfinite(asFloat))
                return fail("--dt is out of range" + got);
            if (*n < kMinDt)
                return fail("--dt expects at least a microsecond (0.000001)" + got);
            o.dt = *n;
        } else if (arg == "--seed") {
            const auto n = parseLong(value);
            // Negative numbers are turned away before the cast, which would make -1 a huge
            // unsigned seed.
            if (!n || *n < 0)
                return fail("--seed expects a whole number of 0 or more" + got);
            o.seed = static_cast<std::uint64_t>(*n);
        } else if (arg == "--ads") {
            if (value == "fill")
                ads = AdsFill::Fill;
            else if (value == "nofill")
                ads = AdsFill::NoFill;
            else if (value == "paced")
                ads = AdsFill::Paced;
            else
                return fail("--ads expects fill, nofill or paced" + got);
        } else if (arg == "--script") {
            if (value.empty())
                return fail("--script needs a file, or - for standard input");
            o.script = value;
        } else if (arg == "--log") {
            if (value.empty())
                return fail("--log needs a file" + got);
            o.log = value;
        } else if (arg == "--frames") {
            const auto n = parseLong(value);
            // Zero is refused because Options uses 0 for never stopping.
            if (!n || *n <= 0)
                return fail("--frames expects a whole number above 0" + got);
            o.frames = *n;
        } else if (arg == "--screenshot") {
            if (value.empty())
                return fail("--screenshot needs a file" + got);
            o.screenshot = value;
        } else if (arg == "--window") {
            // Splits at the first x: 1280x720 gives 1280 and 720. Without an x both halves stay
            // empty and the check below refuses them.
            const std::size_t x = value.find('x');
            const auto w = x == std::string::npos ? std::nullopt : parseInt(value.substr(0, x));
            const auto h = x == std::string::npos ? std::nullopt : parseInt(value.substr(x + 1));
            // Past a few screens wide a window is a typo, and the drawable would not fit a GPU.
            if (!w || !h || *w < 160 || *h < 120 || *w > 8192 || *h > 8192)
                return fail("--window expects WIDTHxHEIGHT in pixels, 160x120 to 8192x8192" + got);
            o.windowWidth = *w;
            o.windowHeight = *h;
            windowAsked = true;
        }
    }
    // Decided only now, as --headless or --script may come after --ads. An explicit choice wins;
    // otherwise no options at all gives Paced, and --script run.txt gives Fill.
    o.ads = ads.value_or(o.headless || o.script ? AdsFill::Fill : AdsFill::Paced);
    if (o.screenshot && o.frames == 0)
        return fail("--screenshot needs --frames N: the frame to save");
    // Since --frames refuses 0, a count above 0 means that it was given.
    if (o.headless && (o.screenshot || o.frames > 0 || windowAsked))
        return fail("--frames, --screenshot and --window need the window, not --headless");
    return result;
}

}  // namespace gc
