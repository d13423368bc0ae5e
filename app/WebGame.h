#pragma once

#include "app/CommandLine.h"

namespace gc {

// The game in a browser page: the window's game on a WebGL2 canvas, its frames paced by the
// page, its data folder kept in the browser's storage. Returns at once; the page runs it.
int runWeb(const Options& options);

}  // namespace gc
