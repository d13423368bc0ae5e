/*
 * Kills a child process just before a chosen change to a file through SQLite, to show what a crash
 * leaves on disk. The child registers a copy of the default VFS that wraps every file it opens;
 * writes, truncations and deletions first pass a countdown, and the other calls go straight to the
 * real file. arm() sets the countdown inside the child, inChild() turns the way the child ended
 * into an Outcome, and atEveryChange() repeats this with a later kill each time until the work
 * finishes.
 */
#include "tests/platform/storage/KillAtWrite.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/device/DebugLog.h"

namespace gc::test {

namespace {

// The changes still allowed before the kill; 0 when not armed.
int g_changesLeft = 0;

// After arm(3) two changes pass, taking the count to 2 and then 1; the third takes it to 0 and the
// process dies before making it. At 0 nothing is counted.
void beforeChange() {
    if (g_changesLeft > 0 && --g_changesLeft == 0)
        kill(getpid(), SIGKILL);
}

sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_counting;

// Our file object, with the real one right behind it in the space SQLite allots.
struct CountedFile {
    // Must stay the first member: SQLite holds a sqlite3_file pointer to this object, and real()
    // casts it back.
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* real(sqlite3_file* f) {
    return reinterpret_cast<CountedFile*>(f)->real;
}
const sqlite3_io_methods& methods(sqlite3_file* f) {
    return *real(f)->pMethods;
}

// Version 3 of the method table, which includes the shared-memory and the fetch calls. The entries
// are positional, so their order must match SQLite's struct.
const sqlite3_io_methods kMethods = {
    3,
    [](sqlite3_file* f) { return methods(f).xClose(real(f)); },
    [](sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
        return methods(f).xRead(real(f), out, n, at);
    },
    [](sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
        beforeChange();
        return methods(f).xWrite(real(f), in, n, at);
    },
    [](sqlite3_file* f, sqlite3_int64 size) {
        beforeChange();
        return methods(f).xTruncate(real(f), size);
    },
    [](sqlite3_file* f, int flags) { return methods(f).xSync(real(f), flags); },
    [](sqlite3_file* f, sqlite3_int64* size) { return methods(f).xFileSize(real(f), size); },
    [](sqlite3_file* f, int level) { return methods(f).xLock(real(f), level); },
    [](sqlite3_file* f, int level) { return methods(f).xUnlock(real(f), level); },
    [](sqlite3_file* f, int* out) { return methods(f).xCheckReservedLock(real(f), out); },
    [](sqlite3_file* f, int op, void* arg) { return methods(f).xFileControl(real(f), op, arg); },
    [](sqlite3_file* f) { return methods(f).xSectorSize(real(f)); },
    [](sqlite3_file* f) { return methods(f).xDeviceCharacteristics(real(f)); },
    [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
        return methods(f).xShmMap(real(f), region, size, extend, out);
    },
    [](sqlite3_file* f, int offset, int n, int flags) {
        return methods(f).xShmLock(real(f), offset, n, flags);
    },
    [](sqlite3_file* f) { methods(f).xShmBarrier(real(f)); },
    [](sqlite3_file* f, int deleteFlag) { return methods(f).xShmUnmap(real(f), deleteFlag); },
    [](sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
        return methods(f).xFetch(real(f), at, n, out);
    },
    [](sqlite3_file* f, sqlite3_int64 at, void* p) { return methods(f).xUnfetch(real(f), at, p); },
};

int openCounted(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    auto* counted = reinterpret_cast<CountedFile*>(f);
    // Points just past our own struct, into the room that szOsFile asks SQLite to allot.
    counted->real = reinterpret_cast<sqlite3_file*>(counted + 1);
    const int rc = g_real->xOpen(g_real, name, counted->real, flags, outFlags);
    // SQLite closes a file whose methods are set, even after a failed open.
    counted->base.pMethods = counted->real->pMethods ? &kMethods : nullptr;
    return rc;
}

int deleteCounted(sqlite3_vfs*, const char* name, int syncDir) {
    beforeChange();
    return g_real->xDelete(g_real, name, syncDir);
}

void useCountingFiles() {
    // A second pass would find g_counting as the default VFS and make it forward to itself without
    // end.
    if (g_real)
        return;
    g_real = sqlite3_vfs_find(nullptr);
    // Copying keeps the real VFS's other methods and its private data; only what is changed below
    // differs.
    g_counting = *g_real;
    g_counting.szOsFile = static_cast<int>(sizeof(CountedFile)) + g_real->szOsFile;
    g_counting.zName = "kill-at-write";
    g_counting.pNext = nullptr;
    g_counting.xOpen = openCounted;
    g_counting.xDelete = deleteCounted;
    // The 1 makes it the default, so code that opens a database without naming a VFS gets it.
    sqlite3_vfs_register(&g_counting, 1);
}

}  // namespace

void KillAtWrite::arm(int n) {
    g_changesLeft = n;
}

// The fork confines the VFS, the countdown and the kill to the child; the parent's SQLite is left
// as it was.
KillAtWrite::Outcome KillAtWrite::inChild(const std::function<void()>& work) {
    const pid_t child = fork();
    if (child < 0)
        return Outcome::failed;
    if (child == 0) {
        DebugLog::setSink(nullptr);
        useCountingFiles();
        try {
            work();
        } catch (...) {
            // _exit skips exit handlers and static destructors, which belong to the parent's test
            // run.
            _exit(3);
        }
        _exit(0);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child)
        return Outcome::failed;
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        return Outcome::killed;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? Outcome::finished : Outcome::failed;
}

void KillAtWrite::atEveryChange(const std::function<void()>& prepare,
                                const std::function<void(int n)>& work,
                                const std::function<void(Outcome)>& check, int maxChanges) {
    // One round more than maxChanges, because work that makes exactly 200 changes first finishes
    // when armed for change 201.
    for (int n = 1; n <= maxChanges + 1; ++n) {
        SCOPED_TRACE("killed before change " + std::to_string(n));
        prepare();
        const Outcome outcome = inChild([&] { work(n); });
        // Stops the loop on failure, as an ASSERT returns from this function, and check() does not
        // run for that child.
        ASSERT_NE(outcome, Outcome::failed);
        check(outcome);
        if (outcome == Outcome::finished)
            return;
    }
    ADD_FAILURE() << "the work made more than " << maxChanges << " changes";
}

}  // namespace gc::test
