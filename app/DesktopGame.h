#pragma once

#include "app/CommandLine.h"

namespace gc {

// The game in its window; returns the exit status.
int runDesktop(const Options& options);

}  // namespace gc
