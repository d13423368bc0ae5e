/*
 * Keeps a folder of emscripten's in-memory files in step with IndexedDB, through small JavaScript
 * functions that share Module.gcStorage. open mounts the folder and starts an asynchronous fill;
 * state reads as Opening until that has called back, then tells whether this tab saves. keep
 * compares a stamp of the folder with the last one copied and has at most one copy of its own
 * running. Before open it does nothing, since the state is still Opening.
 */
#include "platform/web/BrowserStorage.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/device/DebugLog.h"

namespace gc {

namespace {

// clang-format off
EM_JS(void, storageOpen, (const char* folder), {
    var path = UTF8ToString(folder);
    FS.mkdirTree(path);
    FS.mount(IDBFS, {}, path);
    Module.gcStorage = {state: 0, copying: false, failed: ""};
    var fill = function(saving) {
        // true reads from IndexedDB into memory, false writes the other way. The state changes
        // only in the callback, so nothing is copied out while the folder is still being filled.
        FS.syncfs(true, function(err) {
            if (err) console.log("stored settings: cannot read the browser's storage: " + err);
            Module.gcStorage.state = saving ? 1 : 2;
        });
    };
    if (!navigator.locks) { fill(true); return; }
    // Held until the tab goes: the promise never settles.
    navigator.locks.request("grapple-city-data", {ifAvailable: true}, function(lock) {
        // ifAvailable gives null at once when another tab holds the lock; this tab then reads
        // without saving.
        fill(lock !== null);
        return lock ? new Promise(function() {}) : undefined;
    });
    // A tab being closed or hidden copies what is left at once.
    var copyNow = function() { if (Module.gcStorage.state == 1) FS.syncfs(false, function() {}); };
    addEventListener("pagehide", copyNow);
    document.addEventListener("visibilitychange", function() { if (document.hidden) copyNow(); });
});

EM_JS(int, storageState, (), { return Module.gcStorage ? Module.gcStorage.state : 0; });

EM_JS(void, storageCopy, (), {
    var s = Module.gcStorage;
    s.copying = true;
    FS.syncfs(false, function(err) {
        s.copying = false;
        s.failed = err ? String(err) : "";
    });
});

EM_JS(int, storageCopying, (), { return Module.gcStorage.copying ? 1 : 0; });

// Returns 0 when the last copy went well, else a malloc'd string that the caller has to free.
EM_JS(char*, storageFailure, (), {
    var text = Module.gcStorage.failed;
    if (!text) return 0;
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
// clang-format on

// Sizes and change times of the folder's files, folded together: MEMFS keeps both exact.
std::uintmax_t folderStamp(const std::filesystem::path& folder) {
    // One file of size 10 and time 5 gives 10 * 31 + 5 = 315. An empty folder gives 0, the value
    // copied_ starts with.
    std::uintmax_t stamp = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const auto size = entry.file_size(ec);
        const auto time = entry.last_write_time(ec).time_since_epoch().count();
        stamp = stamp * 1000003u + static_cast<std::uintmax_t>(size) * 31u +
                static_cast<std::uintmax_t>(time);
    }
    return stamp;
}

}  // namespace

void BrowserStorage::open(const std::filesystem::path& folder) {
    folder_ = folder;
    storageOpen(folder.c_str());
}

BrowserStorage::State BrowserStorage::state() {
    switch (storageState()) {
        case 1:
            return State::Saving;
        case 2:
            return State::NotSaving;
        default:
            return State::Opening;
    }
}

void BrowserStorage::keep() {
    if (state() != State::Saving || storageCopying())
        return;
    if (char* failure = storageFailure()) {
        if (!failing_)
            DebugLog::write(std::string("stored settings not copied to the browser's storage (") +
                            failure + "); trying again");
        failing_ = true;
        free(failure);
        // Once a second, not once a frame, while the storage refuses.
        if (emscripten_get_now() < retryAt_)
            return;
        retryAt_ = emscripten_get_now() + 1000;
    } else {
        failing_ = false;
        const std::uintmax_t stamp = folderStamp(folder_);
        if (stamp == copied_)
            return;
        // Noted before the copy starts, so a change made while it runs gives a new stamp and
        // another copy.
        copied_ = stamp;
    }
    storageCopy();
}

}  // namespace gc
