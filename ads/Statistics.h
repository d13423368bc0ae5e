#pragma once

#include <string>
#include <string_view>

#include "platform/core/Checked.h"

namespace gc {

// The usage counters, each kept in the stored settings under "Stat" and its name.
enum class Stat : int {
    Rating = 0,
    GameTime,
    MoneySpent,
    GameOpened,
    GamePlayed,
    IAPTry,
    IAPPackage,
    AdmobTry,
    AdmobShown,
    KestrelTry,
    KestrelShown,
    MyAdShown,
    TotalPics,
    PiecesFill,
    PicsDone,
    PhotosDone,
};

// Persistent usage counters with no state of their own: every call goes to the stored
// settings, so a count survives restarts and is seen at once by the next call.
class Statistics {
  public:
    static constexpr int kCount = 16;

    static const char* nameOf(Stat stat);
    static std::string keyOf(Stat stat);

    // Stops at the int range's ends.
    static void Increment(Stat stat, int value = 1);
    static void Set(Stat stat, int value = 1);
    static int Get(Stat stat, int defaultValue = 0);

    // "Name:value," for every counter in order, the last one too.
    static std::string ToList();
    // Writes all sixteen counters from such a text: one it does not name becomes 0. A malformed
    // entry or a repeated name stops it before anything is written; a bad number stops it at
    // that counter, with those before it written.
    static Checked<> SetAll(std::string_view statsStr);

    // The counter with exactly this name, or -1.
    static int GetIndexOf(std::string_view statName);
};

}  // namespace gc
