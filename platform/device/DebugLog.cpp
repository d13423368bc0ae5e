/*
 * Turns each message into one escaped line, sends it to the current sink and keeps it in a bounded
 * queue. The sink is a stream owned elsewhere, the file owned here, or none. All of this is in one
 * LogState, made on first use, whose mutex guards every access.
 */
#include "platform/device/DebugLog.h"

#include <cerrno>
#include <cstring>
#include <deque>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>

namespace gc {

namespace {

struct LogState {
    std::mutex mutex;
    std::ostream* sink = &std::cerr;
    std::unique_ptr<std::ofstream> file;
    std::deque<std::string> lines;
};

LogState& state() {
    static LogState s;
    return s;
}

std::string oneLine(std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.remove_suffix(1);

    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Unsigned, because where char is signed a UTF-8 byte above 0x7f would be negative and
        // pass for a control character.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if ((byte < 0x20 && c != '\t') || byte == 0x7f) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            // The high four bits, then the low: 0x1b gives digits 1 and 11, so "1b".
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

void DebugLog::write(std::string_view line) {
    std::string text = oneLine(line);
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.sink) {
        *s.sink << text << '\n';
        s.sink->flush();
    }
    if (s.lines.size() == keptLines)
        s.lines.pop_front();
    s.lines.push_back(std::move(text));
}

void DebugLog::setSink(std::ostream* out) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    // The stream isn't owned, so it must outlive its use as the sink.
    s.sink = out;
    s.file.reset();
}

bool DebugLog::openFile(const std::filesystem::path& file, std::string* error) {
    // Cleared so that the error text can't report a leftover from an earlier call.
    errno = 0;
    auto stream = std::make_unique<std::ofstream>(file, std::ios::out | std::ios::app);
    if (!stream->is_open()) {
        if (error) {
            *error = "cannot open log file " + file.string();
            if (errno != 0)
                *error += std::string(": ") + std::strerror(errno);
        }
        return false;
    }
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    // Closes any file opened before, which leaves sink dangling until the next line; both must
    // stay under the lock.
    s.file = std::move(stream);
    s.sink = s.file.get();
    return true;
}

std::vector<std::string> DebugLog::lines() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    return {s.lines.begin(), s.lines.end()};
}

void DebugLog::clear() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.lines.clear();
}

}  // namespace gc
