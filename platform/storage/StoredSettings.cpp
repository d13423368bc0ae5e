#include "platform/storage/StoredSettings.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstdint>
#include <ctime>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <system_error>
#include <vector>

#include "platform/device/DebugLog.h"

namespace gc {

namespace {

constexpr int kLockPollMs = 1;

// A short, steady poll gets its turn among many writers, where a growing back-off can be
// outrun by the others again and again. `waitMs` carries the wait in the pointer itself, so
// the connection needs nothing that outlives it.
int waitForLock(void* waitMs, int tries) {
    if (tries * kLockPollMs >= static_cast<int>(reinterpret_cast<std::intptr_t>(waitMs)))
        return 0;
    sqlite3_sleep(kLockPollMs);
    return 1;
}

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
// Changes only when another connection commits, and costs no more than a look at the shared
// memory of the write-ahead log.
constexpr const char* kDataVersion = "PRAGMA data_version";

enum class Failure { none, damaged, unavailable };

// The statements go first: while one is left, close_v2 keeps the file open.
void finishAndClose(sqlite3* db, std::initializer_list<sqlite3_stmt*> statements) {
    for (sqlite3_stmt* statement : statements)
        sqlite3_finalize(statement);
    sqlite3_close_v2(db);
}

struct Connection {
    sqlite3* db = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* dataVersion = nullptr;
    Failure failure = Failure::none;
    std::string why;
    // Failed only because another connection held a lock for a moment.
    bool busy = false;

    void close() {
        finishAndClose(db, {select, upsert, dataVersion});
        select = upsert = dataVersion = nullptr;
        db = nullptr;
    }
};

bool isDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

Connection connect(const std::string& name, std::chrono::milliseconds lockWait) {
    Connection c;
    auto fail = [&c](int rc, Failure kind) {
        c.failure = kind;
        c.why = c.db ? sqlite3_errmsg(c.db) : sqlite3_errstr(rc);
        c.busy = (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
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
    sqlite3_busy_handler(c.db, waitForLock,
                         reinterpret_cast<void*>(static_cast<std::intptr_t>(lockWait.count())));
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
        if (rc == SQLITE_OK)
            rc = sqlite3_prepare_v3(c.db, kDataVersion, -1, SQLITE_PREPARE_PERSISTENT,
                                    &c.dataVersion, nullptr);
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

// Copies of the game starting together race to make the file and switch it to WAL; some of
// those steps give up on a lock at once instead of waiting, so the whole open is tried again.
Connection connectWaiting(const std::string& name, std::chrono::milliseconds lockWait) {
    const auto giveUp = std::chrono::steady_clock::now() + lockWait;
    Connection c = connect(name, lockWait);
    while (c.busy && std::chrono::steady_clock::now() < giveUp) {
        sqlite3_sleep(kLockPollMs);
        c = connect(name, lockWait);
    }
    return c;
}

constexpr const char* kCompanions[] = {"-wal", "-shm"};

std::uint32_t bigEndian32(const unsigned char* bytes) {
    return std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 |
           std::uint32_t(bytes[2]) << 8 | std::uint32_t(bytes[3]);
}

// Why `wal` can't be a write-ahead log SQLite would replay; empty when it is missing, empty, or
// starts with a sound header. SQLite quietly drops a log with a bad header, and with it every
// value in it. Frames are left to SQLite: a torn last one is normal after a crash.
std::string walHeaderProblem(const std::filesystem::path& wal) {
    constexpr std::uint32_t kMagic = 0x377f0682;  // the low bit picks the checksum byte order
    constexpr std::uint32_t kVersion = 3007000;
    unsigned char header[32];
    std::ifstream in(wal, std::ios::binary);
    in.read(reinterpret_cast<char*>(header), sizeof header);
    const std::streamsize got = in.gcount();
    if (got == 0)
        return {};
    if (got < std::streamsize(sizeof header))
        return "it is cut short inside its header";
    const std::uint32_t magic = bigEndian32(header);
    if ((magic & ~1u) != kMagic)
        return "it is not a write-ahead log";
    if (bigEndian32(header + 4) != kVersion)
        return "its format version is unknown";
    const std::uint32_t pageSize = bigEndian32(header + 8);
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0)
        return "its page size is impossible";
    const bool bigEndianSums = magic & 1;
    auto word = [&](int at) {
        const unsigned char* b = header + at;
        return bigEndianSums ? bigEndian32(b)
                             : std::uint32_t(b[3]) << 24 | std::uint32_t(b[2]) << 16 |
                                   std::uint32_t(b[1]) << 8 | std::uint32_t(b[0]);
    };
    std::uint32_t sum0 = 0, sum1 = 0;
    for (int at = 0; at < 24; at += 8) {
        sum0 += word(at) + sum1;
        sum1 += word(at + 4) + sum0;
    }
    if (sum0 != bigEndian32(header + 24) || sum1 != bigEndian32(header + 28))
        return "its header fails its checksum";
    return {};
}

// Which of the file's -wal and -shm companions exist.
std::vector<bool> companionsOf(const std::filesystem::path& file) {
    std::vector<bool> found;
    std::error_code ec;
    for (const char* suffix : kCompanions)
        found.push_back(std::filesystem::exists(file.string() + suffix, ec));
    return found;
}

// "<file>.damaged-<unix time>", numbered when that or its -wal is taken.
std::filesystem::path freeAsideName(const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    const std::string stem = file.string() + ".damaged-" + std::to_string(std::time(nullptr));
    fs::path aside = stem;
    std::error_code ec;
    for (int n = 2; fs::exists(aside, ec) || fs::exists(aside.string() + "-wal", ec); ++n)
        aside = stem + "-" + std::to_string(n);
    return aside;
}

// Moves the damaged file and the companions it had before we touched it to
// "<file>.damaged-<unix time>[-wal|-shm]", so they can still be looked at. Companions SQLite
// made while finding the damage are dropped. Returns the new name, or empty with `error` set.
std::filesystem::path setAside(const std::filesystem::path& file, const std::vector<bool>& had,
                               std::string* error) {
    namespace fs = std::filesystem;
    const fs::path aside = freeAsideName(file);
    std::error_code ec;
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

void logProblem(const char* what, std::string_view key, std::string_view why,
                std::string_view then = {}) {
    constexpr std::size_t kKeyShown = 80;
    std::string line = "stored settings: could not ";
    line += what;
    line += " \"";
    line += key.substr(0, kKeyShown);
    if (key.size() > kKeyShown)
        line += "...";
    line += "\" (";
    line += why;
    line += ")";
    line += then;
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

// Copies a -wal whose header is damaged aside before SQLite drops it. `why` says what is wrong
// with it, empty when it is sound or missing. Returns the copy's name; empty when none was made.
std::filesystem::path copyDamagedWal(const std::filesystem::path& file, std::string* why) {
    const std::filesystem::path wal = file.string() + "-wal";
    *why = walHeaderProblem(wal);
    if (why->empty())
        return {};
    const std::filesystem::path copy = freeAsideName(file).string() + "-wal";
    std::error_code ec;
    std::filesystem::copy_file(wal, copy, ec);
    if (ec) {
        *why += "; it could not be copied aside: " + ec.message();
        return {};
    }
    return copy;
}

std::atomic<StoredSettings*> g_current{nullptr};

}  // namespace

StoredSettings::StoredSettings(sqlite3* db, sqlite3_stmt* select, sqlite3_stmt* upsert,
                               sqlite3_stmt* dataVersion, std::filesystem::path file)
    : db_(db),
      select_(select),
      upsert_(upsert),
      dataVersion_(dataVersion),
      file_(std::move(file)) {}

StoredSettings::~StoredSettings() {
    if (!unsaved_.empty() && !saveUnsaved()) {
        const std::size_t more = unsaved_.size() - 1;
        logProblem("save", unsaved_.begin()->first, unsavedReason_,
                   more == 0 ? "; the store is closing, so it is lost"
                             : "; the store is closing, so it and " + std::to_string(more) +
                                   " more are lost");
    }
    finishAndClose(db_, {select_, upsert_, dataVersion_});
}

std::unique_ptr<StoredSettings> StoredSettings::open(const std::filesystem::path& file,
                                                     std::chrono::milliseconds lockWait) {
    const std::vector<bool> companions = companionsOf(file);
    std::string walProblem;
    const std::filesystem::path walCopy = copyDamagedWal(file, &walProblem);
    Connection c = connectWaiting(file.string(), lockWait);
    if (c.failure == Failure::damaged) {
        // The -wal goes aside along with its file.
        std::error_code ec;
        if (!walCopy.empty())
            std::filesystem::remove(walCopy, ec);
        walProblem.clear();
        std::string error;
        const std::filesystem::path aside = setAside(file, companions, &error);
        if (aside.empty()) {
            DebugLog::write("stored settings: " + file.string() + " is damaged (" + c.why +
                            ") and " + error + "; this run's settings will not be kept");
            return inMemory();
        }
        DebugLog::write("stored settings: " + file.string() + " is damaged (" + c.why +
                        "); moved it to " + aside.string() + " and started fresh settings");
        c = connectWaiting(file.string(), lockWait);
    }
    if (c.failure != Failure::none) {
        DebugLog::write("stored settings: cannot open " + file.string() + " (" + c.why +
                        "); this run's settings will not be kept");
        return inMemory();
    }
    if (!walProblem.empty()) {
        const std::string kept = walCopy.empty() ? "" : "kept a copy as " + walCopy.string() + ", ";
        DebugLog::write("stored settings: " + file.string() + "-wal is damaged (" + walProblem +
                        "); " + kept + "opened the settings saved before it");
    }
    return std::unique_ptr<StoredSettings>(
        new StoredSettings(c.db, c.select, c.upsert, c.dataVersion, file));
}

std::unique_ptr<StoredSettings> StoredSettings::openIn(const std::filesystem::path& dataFolder,
                                                       std::chrono::milliseconds lockWait) {
    return open(dataFolder / fileName, lockWait);
}

std::unique_ptr<StoredSettings> StoredSettings::inMemory() {
    Connection c = connect(":memory:", kLockWait);
    // Only when out of memory; the store then holds nothing and says so once.
    if (c.failure != Failure::none)
        DebugLog::write("stored settings: cannot make an in-memory store (" + c.why + ")");
    return std::unique_ptr<StoredSettings>(
        new StoredSettings(c.db, c.select, c.upsert, c.dataVersion, {}));
}

void StoredSettings::dropRowsIfChangedElsewhere() const {
    long long version = -1;
    if (dataVersion_) {
        ResetOnExit reset{dataVersion_};
        if (sqlite3_step(dataVersion_) == SQLITE_ROW)
            version = sqlite3_column_int64(dataVersion_, 0);
    }
    // When the look itself fails, nothing kept can be trusted.
    if (version < 0 || version != seenDataVersion_)
        rows_.clear();
    seenDataVersion_ = version;
}

const StoredSettings::Value* StoredSettings::visible(std::string_view key) const {
    if (const auto it = unsaved_.find(key); it != unsaved_.end())
        return &it->second;
    const Row& found = row(key);
    return found ? &*found : nullptr;
}

const StoredSettings::Row& StoredSettings::row(std::string_view key) const {
    if (const auto it = rows_.find(key); it != rows_.end())
        return it->second;
    bool failed = false;
    Row read = readRow(key, &failed);
    // A read that failed is not kept, so the next one tries the file again.
    static const Row none;
    if (failed)
        return none;
    return rows_.emplace(std::string(key), std::move(read)).first->second;
}

StoredSettings::Row StoredSettings::readRow(std::string_view key, bool* failed) const {
    if (!select_)
        return {};
    ResetOnExit reset{select_};
    const int rc = bindText(select_, 1, key);
    const int step = rc == SQLITE_OK ? sqlite3_step(select_) : rc;
    if (step != SQLITE_ROW) {
        if (step != SQLITE_DONE) {
            logProblem("read", key, sqlite3_errmsg(db_));
            *failed = true;
        }
        return {};
    }
    switch (sqlite3_column_type(select_, 0)) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 value = sqlite3_column_int64(select_, 0);
            // Only the game writes here, but a hand-edited file may hold anything.
            if (value < INT_MIN || value > INT_MAX)
                return {};
            return Value(static_cast<int>(value));
        }
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select_, 0));
            if (!text) {
                *failed = true;
                return {};
            }
            return Value(
                std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(select_, 0))));
        }
        default:
            return {};
    }
}

int StoredSettings::getInt(std::string_view key, int defaultValue) const {
    return getInts({&key, 1}, defaultValue).front();
}

std::vector<int> StoredSettings::getInts(std::span<const std::string_view> keys,
                                         int defaultValue) const {
    std::lock_guard lock(mutex_);
    dropRowsIfChangedElsewhere();
    std::vector<int> values;
    values.reserve(keys.size());
    for (std::string_view key : keys) {
        const Value* v = visible(key);
        const int* i = v ? std::get_if<int>(v) : nullptr;
        values.push_back(i ? *i : defaultValue);
    }
    return values;
}

std::string StoredSettings::getString(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard lock(mutex_);
    dropRowsIfChangedElsewhere();
    const Value* v = visible(key);
    const std::string* text = v ? std::get_if<std::string>(v) : nullptr;
    return text ? *text : std::string(defaultValue);
}

bool StoredSettings::setInt(std::string_view key, int value) {
    const std::pair<std::string_view, Value> setting{key, value};
    return write({&setting, 1});
}

bool StoredSettings::setString(std::string_view key, std::string_view value) {
    const std::pair<std::string_view, Value> setting{key, std::string(value)};
    return write({&setting, 1});
}

bool StoredSettings::setInts(std::span<const IntSetting> settings) {
    std::vector<std::pair<std::string_view, Value>> values;
    values.reserve(settings.size());
    for (const IntSetting& setting : settings)
        values.emplace_back(setting.key, setting.value);
    return write(values);
}

std::string StoredSettings::unsavedReason() const {
    std::lock_guard lock(mutex_);
    return unsavedReason_;
}

bool StoredSettings::write(std::span<const std::pair<std::string_view, Value>> values) {
    std::lock_guard lock(mutex_);
    dropRowsIfChangedElsewhere();
    std::vector<std::string_view> newlyUnsaved;
    for (const auto& [key, value] : values) {
        if (const Value* now = visible(key); now && *now == value)
            continue;
        if (unsaved_.find(key) == unsaved_.end())
            newlyUnsaved.push_back(key);
        unsaved_.insert_or_assign(std::string(key), value);
    }
    if (unsaved_.empty() || saveUnsaved())
        return true;
    // One line for each key, when it is first kept unsaved.
    if (const std::size_t more = newlyUnsaved.size(); more == 1)
        logProblem("save", newlyUnsaved.front(), unsavedReason_,
                   "; it is kept for this run and tried again at the next write");
    else if (more > 1)
        logProblem("save", newlyUnsaved.front(), unsavedReason_,
                   " and " + std::to_string(more - 1) +
                       " more; they are kept for this run and tried again at the next write");
    return std::none_of(values.begin(), values.end(), [this](const auto& setting) {
        return unsaved_.find(setting.first) != unsaved_.end();
    });
}

bool StoredSettings::saveUnsaved() {
    if (!upsert_) {
        unsavedReason_ = "there is no store to save it in";
        return false;
    }
    auto exec = [this](const char* sql) {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK)
            return true;
        unsavedReason_ = sqlite3_errmsg(db_);
        return false;
    };
    // A single statement is already a transaction of its own.
    const bool together = unsaved_.size() > 1;
    if (together && !exec("BEGIN IMMEDIATE"))
        return false;
    if (!upsertAll() || (together && !exec("COMMIT"))) {
        if (!sqlite3_get_autocommit(db_))
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    for (auto& [key, value] : unsaved_)
        rows_.insert_or_assign(key, std::move(value));
    unsaved_.clear();
    unsavedReason_.clear();
    return true;
}

bool StoredSettings::upsertAll() {
    for (const auto& [key, value] : unsaved_)
        if (!upsert(key, value))
            return false;
    return true;
}

bool StoredSettings::upsert(const std::string& key, const Value& value) {
    ResetOnExit reset{upsert_};
    int rc = bindText(upsert_, 1, key);
    if (rc == SQLITE_OK)
        rc = std::holds_alternative<int>(value)
                 ? sqlite3_bind_int(upsert_, 2, std::get<int>(value))
                 : bindText(upsert_, 2, std::get<std::string>(value));
    if (rc == SQLITE_OK)
        rc = sqlite3_step(upsert_);
    if (rc == SQLITE_DONE)
        return true;
    unsavedReason_ = sqlite3_errmsg(db_);
    return false;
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
