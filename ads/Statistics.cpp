/*
 * Keeps sixteen whole-number counters in the current StoredSettings and turns them into one line
 * of text and back. A Stat's number is its index in the key table, and the listing, the reading
 * and the name search all walk that table. Single counters go through Get and Set, while ToList
 * and SetAll pass the whole table to the settings in one call.
 */
#include "ads/Statistics.h"

#include <array>
#include <charconv>
#include <map>
#include <optional>

#include "platform/core/SaturatingAdd.h"
#include "platform/storage/StoredSettings.h"

namespace gc {

namespace {

// The counters' keys in the stored settings; a counter's name is its key after "Stat".
constexpr std::string_view kPrefix = "Stat";
// In the order of Stat: entry 3 is StatGameOpened because Stat::GameOpened is 3. An entry out of
// place would put one counter's value under another's name.
constexpr std::array<std::string_view, Statistics::kCount> kKeys = {
    "StatRating",     "StatGameTime",   "StatMoneySpent",   "StatGameOpened",
    "StatGamePlayed", "StatIAPTry",     "StatIAPPackage",   "StatAdmobTry",
    "StatAdmobShown", "StatKestrelTry", "StatKestrelShown", "StatMyAdShown",
    "StatTotalPics",  "StatPiecesFill", "StatPicsDone",     "StatPhotosDone"};

// The view runs to the end of a string literal, so its data() ends in a zero, which nameOf needs.
// The caller keeps i within the table.
std::string_view nameAt(int i) {
    return kKeys[i].substr(kPrefix.size());
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// A signed decimal int, white space around it allowed.
std::optional<int> parseInt(std::string_view text) {
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    // from_chars takes a minus sign but no plus.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    int value = 0;
    // Reading must reach the end of the text, so 12x is refused, as is 2147483648, which overflows
    // int.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::string quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

}  // namespace

const char* Statistics::nameOf(Stat stat) {
    const int i = static_cast<int>(stat);
    return i >= 0 && i < kCount ? nameAt(i).data() : "";
}

std::string Statistics::keyOf(Stat stat) {
    return std::string(kPrefix) + nameOf(stat);
}

void Statistics::Increment(Stat stat, int value) {
    Set(stat, saturatingAdd(Get(stat), value));
}

void Statistics::Set(Stat stat, int value) {
    StoredSettings::current().setInt(keyOf(stat), value);
}

int Statistics::Get(Stat stat, int defaultValue) {
    return StoredSettings::current().getInt(keyOf(stat), defaultValue);
}

std::string Statistics::ToList() {
    const std::vector<int> values = StoredSettings::current().getInts(kKeys, 0);
    std::string out;
    out.reserve(kCount * 16);
    for (int i = 0; i < kCount; ++i) {
        out += nameAt(i);
        out += ':';
        out += std::to_string(values[i]);
        // SetAll ignores text that no comma closes, so without the last comma PhotosDone would be
        // read back as 0.
        out += ',';
    }
    return out;
}

Checked<> Statistics::SetAll(std::string_view statsStr) {
    // Views into statsStr, not copies. Names that are no counter are kept too, so repeating one
    // fails, but they are never looked up.
    std::map<std::string_view, std::string_view> values;
    std::size_t start = 0;
    int entry = 0;
    // Every piece that a comma closes; the text after the last comma is not an entry.
    for (std::size_t comma; (comma = statsStr.find(',', start)) != std::string_view::npos;
         start = comma + 1) {
        ++entry;
        const std::string_view piece = statsStr.substr(start, comma - start);
        const std::size_t colon = piece.find(':');
        if (colon == std::string_view::npos)
            return Checked<>::failure("statistics entry " + std::to_string(entry) + " " +
                                      quoted(piece) + " has no name:value");
        const std::string_view name = piece.substr(0, colon);
        std::string_view value = piece.substr(colon + 1);
        // A second colon ends the value: Rating:3:9 gives 3.
        value = value.substr(0, value.find(':'));
        if (!values.emplace(name, value).second)
            return Checked<>::failure("statistics name " + quoted(name) + " occurs twice");
    }
    std::vector<StoredSettings::IntSetting> counters;
    counters.reserve(kCount);
    Checked<> result = Checked<>::success();
    for (int i = 0; i < kCount; ++i) {
        const auto found = values.find(nameAt(i));
        const std::optional<int> value = found == values.end() ? 0 : parseInt(found->second);
        if (!value) {
            result =
                Checked<>::failure("statistics value of " + std::string(nameAt(i)) + " " +
                                   quoted(found->second) + " is not a whole number of 32 bits");
            // Leaves the loop, not the method, so the counters gathered so far still reach
            // setInts: Rating:5,GameTime:x, stores 5 for Rating and then reports GameTime.
            break;
        }
        counters.push_back({kKeys[i], *value});
    }
    StoredSettings::current().setInts(counters);
    return result;
}

int Statistics::GetIndexOf(std::string_view statName) {
    for (int i = 0; i < kCount; ++i)
        if (statName == nameAt(i))
            return i;
    return -1;
}

}  // namespace gc
