#pragma once

#include <string_view>

namespace gc {

// Hands a store or publisher link to the system, which opens it; the game carries on.
void openLink(std::string_view url);
// Ends the app.
void quitApp();

}  // namespace gc
