#include "platform/storage/StoredSettings.h"

#include <sqlite3.h>

#include <atomic>
#include <climits>
#include <ctime>
#include <iterator>
#include <system_error>
#include <vector>

#include "platform/device/DebugLog.h"

namespace gc {

namespace {

// Long enough to ride out another instance's commit, short enough not to freeze play.
constexpr int kBusyTimeoutMs = 250;

// WAL with synchronous=NORMAL: a commit is one append to the log, and a killed process
// loses none of them; only a power cut may cost the last few.
constexpr const char* kSetup =
    "PRAGMA journal_mode = WAL;"
    "PRAGMA synchronous = NORMAL;";

// `value` has no declared type, so SQLite keeps an int an int and text text: that is what
// keeps the two kinds of value apart.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings ("
    "key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";
constexpr const char* kSelect = "SELECT value FROM settings WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO settings (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value";

enum class Failure { none, damaged, unavailable };

struct Connection {
    sqlite3* db = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;
    Failure failure = Failure::none;
    std::string why;

    void close() {
        sqlite3_finalize(select);
        sqlite3_finalize(upsert);
        sqlite3_close_v2(db);
        select = upsert = nullptr;
        db = nullptr;
    }
};

bool isDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

Connection connect(const std::string& name) {
    Connection c;
    auto fail = [&c](int rc, Failure kind) {
        c.failure = kind;
        c.why = c.db ? sqlite3_errmsg(c.db) : sqlite3_errstr(rc);
        c.close();
        return c;
    };
    auto failureOf = [](int rc) { return isDamage(rc) ? Failure::damaged : Failure::unavailable; };
    auto exec = [&c](const char* sql) {
        return sqlite3_exec(c.db, sql, nullptr, nullptr, nullptr);
    };

    int rc =
        sqlite3_open_v2(name.c_str(), &c.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK)
        return fail(rc, Failure::unavailable);
    sqlite3_extended_result_codes(c.db, 1);
    sqlite3_busy_timeout(c.db, kBusyTimeoutMs);
    // Until the file proves sound, closing must not checkpoint into it or delete its -wal:
    // a damaged file is set aside as it was found.
    sqlite3_db_config(c.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (sqlite3_db_readonly(c.db, "main") == 1) {
        c.close();
        c.failure = Failure::unavailable;
        c.why = "the file is read-only";
        return c;
    }

    // A cut-short file often opens cleanly and only fails on the page it lost; find that now,
    // not halfway through a level.
    std::string check;
    rc = sqlite3_exec(
        c.db, "PRAGMA quick_check(1)",
        [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) = values[0] ? values[0] : "";
            return 0;
        },
        &check, nullptr);
    if (rc != SQLITE_OK)
        return fail(rc, failureOf(rc));
    if (check != "ok") {
        c.close();
        c.failure = Failure::damaged;
        // The report opens with a "*** in database main ***" line; the problem is what follows.
        c.why = "it fails its check: " + check.substr(check.rfind('\n') + 1);
        return c;
    }

    sqlite3_stmt* probe = nullptr;
    rc = sqlite3_prepare_v2(c.db, "SELECT 1 FROM sqlite_schema WHERE name = 'settings'", -1, &probe,
                            nullptr);
    const int step = rc == SQLITE_OK ? sqlite3_step(probe) : rc;
    sqlite3_finalize(probe);
    if (step != SQLITE_ROW && step != SQLITE_DONE)
        return fail(step, failureOf(step));
    const bool haveTable = step == SQLITE_ROW;

    auto prepare = [&c] {
        int rc =
            sqlite3_prepare_v3(c.db, kSelect, -1, SQLITE_PREPARE_PERSISTENT, &c.select, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_prepare_v3(c.db, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &c.upsert,
                                    nullptr);
        return rc;
    };
    if (haveTable) {
        // Our statements are right for our table, so a plain SQL error means the file holds
        // someone else's `settings` table: no use to us, same as damage. Found before the
        // switch to WAL below, which would change the file.
        rc = prepare();
        if ((rc & 0xff) == SQLITE_ERROR)
            return fail(rc, Failure::damaged);
        if (rc != SQLITE_OK)
            return fail(rc, failureOf(rc));
    }

    rc = exec(kSetup);
    if (rc != SQLITE_OK)
        return fail(rc, failureOf(rc));
    if (!haveTable) {
        rc = exec(kSchema);
        if (rc == SQLITE_OK)
            rc = prepare();
        if (rc != SQLITE_OK)
            return fail(rc, failureOf(rc));
    }
    sqlite3_db_config(c.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return c;
}

constexpr const char* kCompanions[] = {"-wal", "-shm"};

// Which of the file's -wal and -shm companions exist.
std::vector<bool> companionsOf(const std::filesystem::path& file) {
    std::vector<bool> found;
    std::error_code ec;
    for (const char* suffix : kCompanions)
        found.push_back(std::filesystem::exists(file.string() + suffix, ec));
    return found;
}

// Moves the damaged file and the companions it had before we touched it to
// "<file>.damaged-<unix time>[-wal|-shm]", so they can still be looked at. Companions SQLite
// made while finding the damage are dropped. Returns the new name, or empty with `error` set.
std::filesystem::path setAside(const std::filesystem::path& file, const std::vector<bool>& had,
                               std::string* error) {
    namespace fs = std::filesystem;
    const std::string stem = file.string() + ".damaged-" + std::to_string(std::time(nullptr));
    fs::path aside = stem;
    std::error_code ec;
    for (int n = 2; fs::exists(aside, ec) || fs::exists(aside.string() + "-wal", ec); ++n)
        aside = stem + "-" + std::to_string(n);

    fs::rename(file, aside, ec);
    if (ec) {
        *error = "cannot move it aside to " + aside.string() + ": " + ec.message();
        return {};
    }
    for (std::size_t i = 0; i < std::size(kCompanions); ++i) {
        const fs::path from = file.string() + kCompanions[i];
        if (!fs::exists(from, ec))
            continue;
        if (had[i])
            fs::rename(from, aside.string() + kCompanions[i], ec);
        // A stale -wal left beside a fresh file would be replayed into it.
        if ((!had[i] || ec) && !fs::remove(from, ec)) {
            *error = "cannot move " + from.string() + " aside: " + ec.message();
            return {};
        }
    }
    return aside;
}

void logProblem(const char* what, std::string_view key, sqlite3* db) {
    constexpr std::size_t kKeyShown = 80;
    std::string line = "stored settings: could not ";
    line += what;
    line += " \"";
    line += key.substr(0, kKeyShown);
    if (key.size() > kKeyShown)
        line += "...";
    line += "\" (";
    line += sqlite3_errmsg(db);
    line += ")";
    DebugLog::write(line);
}

// A null pointer binds SQL NULL, and an empty string_view may well carry one.
int bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text64(statement, index, text.data() ? text.data() : "", text.size(),
                               SQLITE_STATIC, SQLITE_UTF8);
}

struct ResetOnExit {
    sqlite3_stmt* statement;
    ~ResetOnExit() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

std::atomic<StoredSettings*> g_current{nullptr};

}  // namespace

StoredSettings::StoredSettings(sqlite3* db, sqlite3_stmt* select, sqlite3_stmt* upsert,
                               std::filesystem::path file)
    : db_(db), select_(select), upsert_(upsert), file_(std::move(file)) {}

StoredSettings::~StoredSettings() {
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    sqlite3_close_v2(db_);
}

std::unique_ptr<StoredSettings> StoredSettings::open(const std::filesystem::path& file) {
    const std::vector<bool> companions = companionsOf(file);
    Connection c = connect(file.string());
    if (c.failure == Failure::damaged) {
        std::string error;
        const std::filesystem::path aside = setAside(file, companions, &error);
        if (aside.empty()) {
            DebugLog::write("stored settings: " + file.string() + " is damaged (" + c.why +
                            ") and " + error + "; this run's settings will not be kept");
            return inMemory();
        }
        DebugLog::write("stored settings: " + file.string() + " is damaged (" + c.why +
                        "); moved it to " + aside.string() + " and started fresh settings");
        c = connect(file.string());
    }
    if (c.failure != Failure::none) {
        DebugLog::write("stored settings: cannot open " + file.string() + " (" + c.why +
                        "); this run's settings will not be kept");
        return inMemory();
    }
    return std::unique_ptr<StoredSettings>(new StoredSettings(c.db, c.select, c.upsert, file));
}

std::unique_ptr<StoredSettings> StoredSettings::openIn(const std::filesystem::path& dataFolder) {
    return open(dataFolder / fileName);
}

std::unique_ptr<StoredSettings> StoredSettings::inMemory() {
    Connection c = connect(":memory:");
    // Only when out of memory; the store then holds nothing and says so once.
    if (c.failure != Failure::none)
        DebugLog::write("stored settings: cannot make an in-memory store (" + c.why + ")");
    return std::unique_ptr<StoredSettings>(new StoredSettings(c.db, c.select, c.upsert, {}));
}

bool StoredSettings::findRow(std::string_view key) const {
    if (!select_)
        return false;
    const int rc = bindText(select_, 1, key);
    const int step = rc == SQLITE_OK ? sqlite3_step(select_) : rc;
    if (step == SQLITE_ROW)
        return true;
    if (step != SQLITE_DONE)
        logProblem("read", key, db_);
    return false;
}

void StoredSettings::runUpsert(std::string_view key) {
    int rc = bindText(upsert_, 1, key);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(upsert_);
    if (rc != SQLITE_DONE)
        logProblem("save", key, db_);
}

int StoredSettings::getInt(std::string_view key, int defaultValue) const {
    std::lock_guard lock(mutex_);
    ResetOnExit reset{select_};
    if (!findRow(key) || sqlite3_column_type(select_, 0) != SQLITE_INTEGER)
        return defaultValue;
    const sqlite3_int64 value = sqlite3_column_int64(select_, 0);
    // Only the game writes here, but a hand-edited file may hold anything.
    if (value < INT_MIN || value > INT_MAX)
        return defaultValue;
    return static_cast<int>(value);
}

std::string StoredSettings::getString(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard lock(mutex_);
    ResetOnExit reset{select_};
    if (!findRow(key) || sqlite3_column_type(select_, 0) != SQLITE_TEXT)
        return std::string(defaultValue);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select_, 0));
    if (!text)
        return {};
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(select_, 0)));
}

void StoredSettings::setInt(std::string_view key, int value) {
    std::lock_guard lock(mutex_);
    if (!upsert_)
        return;
    ResetOnExit reset{upsert_};
    sqlite3_bind_int(upsert_, 2, value);
    runUpsert(key);
}

void StoredSettings::setString(std::string_view key, std::string_view value) {
    std::lock_guard lock(mutex_);
    if (!upsert_)
        return;
    ResetOnExit reset{upsert_};
    if (bindText(upsert_, 2, value) != SQLITE_OK) {
        logProblem("save", key, db_);
        return;
    }
    runUpsert(key);
}

StoredSettings& StoredSettings::current() {
    if (StoredSettings* set = g_current.load())
        return *set;
    static const std::unique_ptr<StoredSettings> fallback = inMemory();
    return *fallback;
}

void StoredSettings::setCurrent(StoredSettings* settings) {
    g_current.store(settings);
}

}  // namespace gc
