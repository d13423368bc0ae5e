/*
 * Turns the command line into one run and its exit status: a parse error, help or version ends it
 * early, otherwise the browser, window or headless runner takes over.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#ifdef __EMSCRIPTEN__
#include "app/WebGame.h"
#else
#include "app/DesktopGame.h"
#include "app/HeadlessDriver.h"
#endif

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const gc::CommandLine line = gc::parseCommandLine(args);
    if (!line.error.empty()) {
        std::cerr << "grapple-city: " << line.error << " (see --help)\n";
        return 2;
    }
    if (line.options.help) {
        std::cout << gc::usageText();
        return 0;
    }
    if (line.options.version) {
        std::cout << gc::versionText();
        return 0;
    }
#ifdef __EMSCRIPTEN__
    // The page keeps running the game after main returns, so nothing there may still refer to
    // these options.
    return gc::runWeb(line.options);
#else
    if (!line.options.headless)
        return gc::runDesktop(line.options);
    return gc::runHeadless(line.options, std::cin, std::cout, std::cerr);
#endif
}
