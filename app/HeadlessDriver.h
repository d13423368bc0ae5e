#pragma once

#include <iosfwd>

#include "app/CommandLine.h"

namespace gc {

// Runs the game without a window, driven by the script of `options`, and returns the exit
// status: 0 the script ran to its end, 1 an expect failed, 2 a bad script line, scene or
// setup. `in` is read for --script -; print goes to `out`, errors and the debug log to `err`.
int runHeadless(const Options& options, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace gc
