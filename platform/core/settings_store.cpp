/*
 * Keeps a registry-like tree of keys and named, typed values in one SQLite file, by default
 * Quorvane/registry.db under the config home. Each public method works through WithStore, which
 * opens a fresh connection, creating the folder and file when writing, and sets WAL and a busy
 * timeout. It ensures both tables exist and, on corruption, moves the file aside and retries a
 * write once. Keys are backslash-separated paths cleaned by NormalizeKey and compared without
 * regard to case. Every write also records all parent keys, so the keys table holds the whole tree
 * that enumeration walks.
 */
#include "platform/core/settings_store.h"

#include <sqlite3.h>

#include <cstdio>
#include <ctime>
#include <functional>

#include "platform/core/folders.h"

namespace platform {

namespace {

// How long a connection waits for another connection's lock before giving up with SQLITE_BUSY.
constexpr int kBusyTimeoutMs = 15000;

// keys lists every existing key per root; vals has one row per value. NOCASE makes key paths and
// value names match regardless of ASCII case.
const char* kSchema =
    "CREATE TABLE IF NOT EXISTS keys(root INTEGER NOT NULL, path TEXT NOT NULL COLLATE NOCASE,"
    " PRIMARY KEY(root, path));"
    "CREATE TABLE IF NOT EXISTS vals(root INTEGER NOT NULL, path TEXT NOT NULL COLLATE NOCASE,"
    " name TEXT NOT NULL COLLATE NOCASE, type INTEGER NOT NULL, data BLOB,"
    " PRIMARY KEY(root, path, name));";

// Only these two codes lead to moving the store aside; busy, full-disk or permission errors just
// fail.
bool IsCorruption(int rc) {
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
}

// One connection for the length of one operation.
class Connection {
  public:
    // sqlite3_open_v2 can hand back a handle even when opening fails, and that handle must still
    // be closed.
    ~Connection() {
        if (db_) sqlite3_close_v2(db_);
    }

    // Opens (creating when asked) and prepares the schema. Returns the SQLite result code.
    int Open(const std::string& path, bool create) {
        // NOMUTEX: a connection lives for one operation on one thread.
        int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
        if (create) flags |= SQLITE_OPEN_CREATE;
        int rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
        if (rc != SQLITE_OK) return rc;
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
        // WAL lets readers work while a writer commits; a read-only file may refuse the switch,
        // which is tolerated so reading still works.
        rc = Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;");
        if (rc != SQLITE_OK && rc != SQLITE_READONLY) return rc;
        return Exec(kSchema);
    }

    int Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }
    sqlite3* db() const { return db_; }

  private:
    sqlite3* db_ = nullptr;
};

class Statement {
  public:
    // A preparation error is kept in rc_ for ok() and rc(); finalizing a null statement does
    // nothing.
    Statement(sqlite3* db, const char* sql) {
        rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    bool ok() const { return rc_ == SQLITE_OK; }
    int rc() const { return rc_; }
    Statement& Bind(int index, int value) {
        sqlite3_bind_int(stmt_, index, value);
        return *this;
    }
    Statement& Bind(int index, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which matters because callers bind
        // temporaries such as NormalizeKey(key) that are gone before Step runs.
        sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
        return *this;
    }
    Statement& BindBlob(int index, const std::string& bytes) {
        sqlite3_bind_blob(stmt_, index, bytes.data(), static_cast<int>(bytes.size()),
                          SQLITE_TRANSIENT);
        return *this;
    }
    // The last step's code is kept in rc_ as well.
    int Step() { return rc_ = sqlite3_step(stmt_); }
    std::string Text(int column) const {
        // Every column is read as bytes, so data with zero bytes comes back whole; NULL gives an
        // empty string.
        const auto* p = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
        return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(stmt_, column)))
                 : std::string();
    }
    int Int(int column) const { return sqlite3_column_int(stmt_, column); }

  private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
};

// Keeps a store that cannot be read beside it, so nothing is lost, and frees its name.
void MoveAside(const std::string& path) {
    const std::string aside =
        path + ".broken-" + std::to_string(static_cast<long long>(time(nullptr)));
    // The -wal and -shm companions are renamed along with the file, so a fresh store starts
    // without a stale journal; a rename that fails (e.g. no -wal file) is ignored.
    std::rename(path.c_str(), aside.c_str());
    for (const char* suffix : {"-wal", "-shm"})
        std::rename((path + suffix).c_str(), (aside + suffix).c_str());
}

// Runs an operation on an open connection; a store found corrupt is moved aside and the
// operation runs once more on a fresh one (only when writing: a reader just sees no value).
bool WithStore(const std::string& path, bool write, const std::function<int(Connection&)>& op) {
    if (path.empty()) return false;
    if (write) {
        const auto slash = path.rfind('/');
        // The store's folder must exist before SQLite can create the file.
        if (slash != std::string::npos) MakeFolders(path.substr(0, slash));
    }
    for (int attempt = 0; attempt < 2; ++attempt) {
        Connection connection;
        int rc = connection.Open(path, write);
        if (rc == SQLITE_OK) rc = op(connection);
        // Operations may return their last step's code, so SQLITE_DONE and SQLITE_ROW count as
        // success too.
        if (rc == SQLITE_OK || rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
        if (!IsCorruption(rc)) return false;
        MoveAside(path);
        if (!write) return false;
    }
    return false;
}

// Length in characters, as SQL's substr counts a UTF-8 text.
int CharCount(const std::string& text) {
    // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx): "Über\" is 6 bytes but 5
    // characters.
    int n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

// "A\B\C" gives "A\B", and "A" gives "", which ends the parent loop in Write.
std::string Parent(const std::string& key) {
    const auto pos = key.rfind('\\');
    return pos == std::string::npos ? std::string() : key.substr(0, pos);
}

}  // namespace

SettingsStore::SettingsStore() : path_(DefaultPath()) {}
SettingsStore::SettingsStore(std::string path) : path_(std::move(path)) {}

std::string SettingsStore::DefaultPath() {
    const std::string config = ConfigHome();
    // Without a config home the path stays empty, and WithStore then fails every operation.
    return config.empty() ? std::string() : config + "Quorvane/registry.db";
}

// Repeated backslashes collapse, and leading and trailing ones go: "\A\\B\" becomes "A\B".
std::string SettingsStore::NormalizeKey(const std::string& key) {
    std::string out;
    for (char c : key) {
        if (c == '\\' && (out.empty() || out.back() == '\\')) continue;
        out += c;
    }
    while (!out.empty() && out.back() == '\\') out.pop_back();
    return out;
}

bool SettingsStore::Read(RegRoot root, const std::string& key, const std::string& name,
                         RegValue* out) const {
    bool found = false;
    // A missing store, a failed open or no matching row all read as not found.
    WithStore(path_, false, [&](Connection& c) {
        Statement s(c.db(), "SELECT type, data FROM vals WHERE root=? AND path=? AND name=?");
        if (!s.ok()) return s.rc();
        s.Bind(1, static_cast<int>(root)).Bind(2, NormalizeKey(key)).Bind(3, name);
        const int rc = s.Step();
        if (rc == SQLITE_ROW) {
            found = true;
            if (out) {
                out->type = static_cast<RegType>(s.Int(0));
                out->data = s.Text(1);
            }
        }
        return rc;
    });
    return found;
}

bool SettingsStore::Write(RegRoot root, const std::string& key, const std::string& name,
                          RegType type, const std::string& data) const {
    const std::string path = NormalizeKey(key);
    // The empty path, the root itself, cannot hold values written here.
    if (path.empty()) return false;
    return WithStore(path_, true, [&](Connection& c) {
        // IMMEDIATE takes the write lock at once, so the parent keys and the value commit together
        // or not at all.
        int rc = c.Exec("BEGIN IMMEDIATE");
        if (rc != SQLITE_OK) return rc;
        // The key and every parent exist afterwards, as a registry creates them.
        for (std::string k = path; !k.empty() && rc == SQLITE_OK; k = Parent(k)) {
            // For "A\B\C" this inserts "A\B\C", "A\B" and "A"; OR IGNORE leaves keys that already
            // exist untouched.
            Statement s(c.db(), "INSERT OR IGNORE INTO keys(root, path) VALUES(?, ?)");
            rc = s.ok() ? s.Bind(1, static_cast<int>(root)).Bind(2, k).Step() : s.rc();
            if (rc == SQLITE_DONE) rc = SQLITE_OK;
        }
        if (rc == SQLITE_OK) {
            // OR REPLACE overwrites a value of the same name, its type included.
            Statement s(
                c.db(),
                "INSERT OR REPLACE INTO vals(root, path, name, type, data) VALUES(?,?,?,?,?)");
            rc = s.ok() ? s.Bind(1, static_cast<int>(root))
                              .Bind(2, path)
                              .Bind(3, name)
                              .Bind(4, static_cast<int>(type))
                              .BindBlob(5, data)
                              .Step()
                        : s.rc();
            if (rc == SQLITE_DONE) rc = SQLITE_OK;
        }
        // Any failed step undoes the key rows already inserted.
        if (rc != SQLITE_OK) {
            c.Exec("ROLLBACK");
            return rc;
        }
        return c.Exec("COMMIT");
    });
}

bool SettingsStore::DeleteValue(RegRoot root, const std::string& key,
                                const std::string& name) const {
    bool deleted = false;
    WithStore(path_, true, [&](Connection& c) {
        Statement s(c.db(), "DELETE FROM vals WHERE root=? AND path=? AND name=?");
        if (!s.ok()) return s.rc();
        const int rc =
            s.Bind(1, static_cast<int>(root)).Bind(2, NormalizeKey(key)).Bind(3, name).Step();
        // True only when a row was actually removed; a missing value gives false.
        deleted = rc == SQLITE_DONE && sqlite3_changes(c.db()) > 0;
        return rc;
    });
    return deleted;
}

bool SettingsStore::DeleteKey(RegRoot root, const std::string& key) const {
    const std::string path = NormalizeKey(key);
    if (path.empty()) return false;
    std::vector<std::string> children;
    // Only a key that exists and has no subkeys is deleted; EnumSubkeys refuses a missing key.
    if (!EnumSubkeys(root, path, &children) || !children.empty()) return false;
    return WithStore(path_, true, [&](Connection& c) {
        int rc = c.Exec("BEGIN IMMEDIATE");
        if (rc != SQLITE_OK) return rc;
        // The key's values go first, then its row, in one transaction.
        for (const char* sql : {"DELETE FROM vals WHERE root=? AND path=?",
                                "DELETE FROM keys WHERE root=? AND path=?"}) {
            Statement s(c.db(), sql);
            rc = s.ok() ? s.Bind(1, static_cast<int>(root)).Bind(2, path).Step() : s.rc();
            if (rc != SQLITE_DONE) {
                c.Exec("ROLLBACK");
                return rc;
            }
        }
        return c.Exec("COMMIT");
    });
}

bool SettingsStore::KeyExists(RegRoot root, const std::string& key) const {
    bool found = false;
    WithStore(path_, false, [&](Connection& c) {
        Statement s(c.db(), "SELECT 1 FROM keys WHERE root=? AND path=?");
        if (!s.ok()) return s.rc();
        const int rc = s.Bind(1, static_cast<int>(root)).Bind(2, NormalizeKey(key)).Step();
        found = rc == SQLITE_ROW;
        return rc;
    });
    return found;
}

bool SettingsStore::EnumSubkeys(RegRoot root, const std::string& key,
                                std::vector<std::string>* out) const {
    const std::string path = NormalizeKey(key);
    // The root (empty path) can always be listed; any other key must exist.
    if (!path.empty() && !KeyExists(root, path)) return false;
    const std::string prefix = path.empty() ? std::string() : path + "\\";
    bool ok = false;
    WithStore(path_, false, [&](Connection& c) {
        // Every key below, in name order; only the direct children are kept.
        Statement s(c.db(),
                    "SELECT path FROM keys WHERE root=? AND substr(path, 1, ?)=? COLLATE NOCASE "
                    "ORDER BY path");
        if (!s.ok()) return s.rc();
        // For key "A" the prefix "A\" (2 characters) matches "A\B" and "A\B\C", and the loop keeps
        // only "B"; for the root the empty prefix matches every key, and only top-level ones are
        // kept.
        s.Bind(1, static_cast<int>(root)).Bind(2, CharCount(prefix)).Bind(3, prefix);
        int rc;
        while ((rc = s.Step()) == SQLITE_ROW) {
            const std::string child = s.Text(0).substr(prefix.size());
            if (!child.empty() && child.find('\\') == std::string::npos && out)
                out->push_back(child);
        }
        ok = rc == SQLITE_DONE;
        return rc;
    });
    return ok;
}

bool SettingsStore::EnumValues(RegRoot root, const std::string& key,
                               std::vector<RegEntry>* out) const {
    // No existence check here: a missing key gives true with no entries.
    const std::string path = NormalizeKey(key);
    bool ok = false;
    WithStore(path_, false, [&](Connection& c) {
        Statement s(c.db(),
                    "SELECT name, type, data FROM vals WHERE root=? AND path=? ORDER BY name");
        if (!s.ok()) return s.rc();
        s.Bind(1, static_cast<int>(root)).Bind(2, path);
        int rc;
        while ((rc = s.Step()) == SQLITE_ROW)
            if (out) out->push_back({path, s.Text(0), {static_cast<RegType>(s.Int(1)), s.Text(2)}});
        ok = rc == SQLITE_DONE;
        return rc;
    });
    return ok;
}

bool SettingsStore::EnumAll(RegRoot root, std::vector<RegEntry>* out) const {
    bool ok = false;
    WithStore(path_, false, [&](Connection& c) {
        // Every value of the root across the whole tree, ordered by key path and then by name.
        Statement s(c.db(),
                    "SELECT path, name, type, data FROM vals WHERE root=? ORDER BY path, name");
        if (!s.ok()) return s.rc();
        s.Bind(1, static_cast<int>(root));
        int rc;
        while ((rc = s.Step()) == SQLITE_ROW)
            if (out)
                out->push_back({s.Text(0), s.Text(1), {static_cast<RegType>(s.Int(2)), s.Text(3)}});
        ok = rc == SQLITE_DONE;
        return rc;
    });
    return ok;
}

}  // namespace platform
