#pragma once

#include <string>
#include <string_view>

namespace gc {

// Hands the game's links (store pages, the publisher's page, house ads) to the system's
// browser or store. Links come partly from stored settings, so only https and store
// ("market:") links go out, and only as one argument to the system's opener, never through a
// shell. Every link, opened or refused, is written to the debug log. Until the window turns
// the system's opener on, links are only logged, as a run without a window wants.
class LinkOpener {
  public:
    // True when the link was handed on (or, without the system's opener, would have been).
    static bool open(std::string_view url);
    static bool allowed(std::string_view url);

    static void useSystemOpener(bool use) { system_ = use; }

  private:
    static bool launch(const std::string& url);
    static inline bool system_ = false;
};

}  // namespace gc
