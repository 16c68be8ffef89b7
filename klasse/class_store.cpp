/*
 * Keeps one class session in an SQLite file and hands its pupils and rows to the server's threads.
 * open() sets up the connection, the tables and the session's fixed values before anyone else
 * holds the store; after that, each method that uses the database takes mutex_, because they share
 * one connection. Results rows are stored as text lines tied to a pupil's id, and rows() parses
 * them again and adds the current name, so merging pupils never rewrites a line.
 */
#include "klasse/class_store.h"

#include <sqlite3.h>

#include <cstdio>
#include <random>

namespace {

// name is compared without regard to ASCII case, so "anna" finds "Anna" and cannot be added beside
// it. The cascades take a pupil's tokens and rows along when it is deleted, which works only while
// foreign_keys is on for the connection.
constexpr const char* SCHEMA =
    "CREATE TABLE IF NOT EXISTS session(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS pupils(id INTEGER PRIMARY KEY,"
    " name TEXT NOT NULL UNIQUE COLLATE NOCASE, joined INTEGER NOT NULL, seen INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS tokens(token TEXT PRIMARY KEY,"
    " pupil INTEGER NOT NULL REFERENCES pupils(id) ON DELETE CASCADE, device TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS rows(id INTEGER PRIMARY KEY,"
    " pupil INTEGER NOT NULL REFERENCES pupils(id) ON DELETE CASCADE,"
    " row_id TEXT NOT NULL UNIQUE, line TEXT NOT NULL);";

// One prepared statement, finalized when it goes out of scope.
class Statement {
  public:
    // If preparing fails, s_ stays null: row() and done() then return false, and finalizing null
    // does nothing.
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &s_, nullptr); }
    ~Statement() { sqlite3_finalize(s_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement& bind(int i, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite copy the text, so callers may bind temporaries. Parameters
        // count from 1, while the columns read below count from 0.
        sqlite3_bind_text(s_, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bind(int i, int64_t value) {
        sqlite3_bind_int64(s_, i, value);
        return *this;
    }
    bool row() { return s_ != nullptr && sqlite3_step(s_) == SQLITE_ROW; }
    bool done() { return s_ != nullptr && sqlite3_step(s_) == SQLITE_DONE; }
    // A NULL column reads as the empty string. The length comes from SQLite, asked after the text
    // as its interface requires, and not from a search for a zero byte.
    std::string text(int i) const {
        const unsigned char* t = sqlite3_column_text(s_, i);
        return t == nullptr ? std::string()
                            : std::string(reinterpret_cast<const char*>(t),
                                          static_cast<size_t>(sqlite3_column_bytes(s_, i)));
    }
    int64_t integer(int i) const { return sqlite3_column_int64(s_, i); }

  private:
    sqlite3_stmt* s_ = nullptr;
};

// The digits stay text so that leading zeros survive: a code like 0427 has to match what the pupil
// types, character by character.
std::string randomDigits(int n) {
    std::random_device device;
    std::string digits;
    for (int i = 0; i < n; ++i) digits += static_cast<char>('0' + device() % 10);
    return digits;
}

// A missing key and an empty value look the same to the caller; open() takes an empty code as the
// sign of a new database.
std::string sessionValue(sqlite3* db, const char* key) {
    Statement s(db, "SELECT value FROM session WHERE key = ?");
    s.bind(1, std::string(key));
    return s.row() ? s.text(0) : std::string();
}

void setSessionValue(sqlite3* db, const char* key, const std::string& value) {
    Statement s(db, "INSERT INTO session(key, value) VALUES(?, ?)"
                    " ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    s.bind(1, std::string(key)).bind(2, value).done();
}

// Relies on the column order id, name, joined, seen. A query that reads more must put it from
// column 4 on, as tokenPupil() and pupils() do.
ClassPupil pupilOfRow(const Statement& s) {
    ClassPupil p;
    p.id = s.integer(0);
    p.name = s.text(1);
    p.joinedAt = s.integer(2);
    p.lastSeen = s.integer(3);
    return p;
}

} // namespace

std::unique_ptr<ClassStore> ClassStore::open(const std::string& path, const std::string& quiz,
                                             const std::string& key, std::string* problem) {
    std::unique_ptr<ClassStore> store(new ClassStore());
    store->path_ = path;
    // SQLite usually gives a handle even when opening fails. It is kept in the store, so the error
    // text can be read from it and the destructor closes it on each early return.
    if (sqlite3_open_v2(path.c_str(), &store->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        *problem = path + ": " + (store->db_ ? sqlite3_errmsg(store->db_) : "cannot be opened");
        return nullptr;
    }
    sqlite3_busy_timeout(store->db_, 5000);
    // WAL keeps readers and the writer apart; FULL syncs every commit, so that a row the
    // server confirmed survives a crash of the laptop as well as of the program.
    for (const char* pragma :
         {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", "PRAGMA foreign_keys=ON"})
        if (!store->exec(pragma, problem)) return nullptr;
    {
        // Asking for WAL can leave another mode in place without an error, so the mode in force is
        // read back.
        Statement mode(store->db_, "PRAGMA journal_mode");
        if (!mode.row() || mode.text(0) != "wal") {
            *problem = path + ": the database cannot be kept in WAL mode";
            return nullptr;
        }
    }
    if (!store->exec(SCHEMA, problem)) return nullptr;
    // Takes the write lock before the code is looked up. Two programs starting on the same new
    // file could otherwise both find no code and each make one.
    if (!store->exec("BEGIN IMMEDIATE", problem)) return nullptr;
    store->code_ = sessionValue(store->db_, "code");
    if (store->code_.empty()) {
        store->code_ = randomDigits(4);
        setSessionValue(store->db_, "code", store->code_);
        setSessionValue(store->db_, "quiz", quiz);
        setSessionValue(store->db_, "key", key);
        setSessionValue(store->db_, "open", "1");
    }
    store->quiz_ = sessionValue(store->db_, "quiz");
    store->key_ = sessionValue(store->db_, "key");
    if (!store->exec("COMMIT", problem)) return nullptr;
    // An empty key skips this comparison, so the session goes on with whatever quiz the file
    // holds.
    if (!key.empty() && store->key_ != key) {
        *problem = path + ": the database belongs to another quiz (\"" + store->quiz_ +
                   "\"); start with another --db or without one";
        return nullptr;
    }
    return store;
}

ClassStore::~ClassStore() {
    sqlite3_close(db_);
}

bool ClassStore::exec(const char* sql, std::string* problem) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) == SQLITE_OK) return true;
    if (problem != nullptr) *problem = path_ + ": " + (error ? error : "a database error");
    // The message was allocated by SQLite and must go back through its own free, which accepts
    // null.
    sqlite3_free(error);
    return false;
}

bool ClassStore::joiningOpen() {
    std::lock_guard<std::mutex> lock(mutex_);
    return sessionValue(db_, "open") == "1";
}

void ClassStore::setJoiningOpen(bool open) {
    std::lock_guard<std::mutex> lock(mutex_);
    setSessionValue(db_, "open", open ? "1" : "0");
}

JoinResult ClassStore::join(const std::string& name, const std::string& device,
                            const std::string& token, bool sameName, int64_t now,
                            ClassPupil* pupil) {
    std::lock_guard<std::mutex> lock(mutex_);
    exec("BEGIN IMMEDIATE");
    // A device that joined before: its pupil, whatever name it gives now.
    if (!token.empty() && tokenPupil(token, now, pupil)) {
        // Commit, not rollback, although no one was added: tokenPupil() has just updated the time
        // of last contact.
        exec("COMMIT");
        return JoinResult::Joined;
    }
    Statement named(db_, "SELECT id, name, joined, seen FROM pupils WHERE name = ?");
    named.bind(1, name);
    const bool exists = named.row();
    if (exists) {
        *pupil = pupilOfRow(named);
        // A device that lost its token but joined under this name before is let in without the
        // question. Another device needs sameName.
        Statement same(db_, "SELECT token FROM tokens WHERE pupil = ? AND device = ?");
        same.bind(1, pupil->id).bind(2, device);
        if (!same.row() && !sameName) {
            exec("ROLLBACK");
            return JoinResult::NameTaken;
        }
    } else {
        // Only new names are stopped here. A pupil already in the class can still come back, or
        // add a device, while joining is closed.
        if (sessionValue(db_, "open") != "1") {
            exec("ROLLBACK");
            return JoinResult::Closed;
        }
        Statement add(db_, "INSERT INTO pupils(name, joined, seen) VALUES(?, ?, ?)");
        add.bind(1, name).bind(2, now).bind(3, now).done();
        pupil->id = sqlite3_last_insert_rowid(db_);
        pupil->name = name;
        pupil->joinedAt = pupil->lastSeen = now;
    }
    // Every device of a pupil keeps a token of its own: rows still on its way from an
    // earlier device are taken as well.
    pupil->token = randomId() + randomId();
    pupil->device = device;
    // The temporary statement is finalized at the end of this expression, before the commit.
    // Joining again without a token adds another row for the same device, which pupils() counts
    // once.
    Statement(db_, "INSERT INTO tokens(token, pupil, device) VALUES(?, ?, ?)")
        .bind(1, pupil->token)
        .bind(2, pupil->id)
        .bind(3, device)
        .done();
    exec("COMMIT");
    return JoinResult::Joined;
}

bool ClassStore::pupilOfToken(const std::string& token, int64_t now, ClassPupil* pupil) {
    std::lock_guard<std::mutex> lock(mutex_);
    return tokenPupil(token, now, pupil);
}

// Takes no lock itself because join() calls it with mutex_ held, and locking a std::mutex twice in
// one thread is undefined. The pupil is read before the update, so its lastSeen is the previous
// contact and not now.
bool ClassStore::tokenPupil(const std::string& token, int64_t now, ClassPupil* pupil) {
    Statement s(db_, "SELECT p.id, p.name, p.joined, p.seen, t.device FROM tokens t"
                     " JOIN pupils p ON p.id = t.pupil WHERE t.token = ?");
    s.bind(1, token);
    if (!s.row()) return false;
    *pupil = pupilOfRow(s);
    pupil->device = s.text(4);
    pupil->token = token;
    Statement(db_, "UPDATE pupils SET seen = ? WHERE id = ?")
        .bind(1, now)
        .bind(2, pupil->id)
        .done();
    return true;
}

RowResult ClassStore::addRow(const ClassPupil& pupil, const std::string& rowId,
                             const ResultRow& row) {
    std::lock_guard<std::mutex> lock(mutex_);
    // row_id is unique across the class, not per pupil. On a repeat nothing is inserted,
    // sqlite3_changes gives 0 and the first line stays as it was.
    Statement s(db_, "INSERT INTO rows(pupil, row_id, line) VALUES(?, ?, ?)"
                     " ON CONFLICT(row_id) DO NOTHING");
    s.bind(1, pupil.id).bind(2, rowId).bind(3, resultsLine(row));
    s.done();
    return sqlite3_changes(db_) > 0 ? RowResult::Stored : RowResult::AlreadyStored;
}

std::vector<ClassPupil> ClassStore::pupils() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<ClassPupil> all;
    Statement s(db_, "SELECT id, name, joined, seen,"
                     " (SELECT COUNT(DISTINCT device) FROM tokens WHERE pupil = pupils.id)"
                     " FROM pupils ORDER BY name");
    while (s.row()) {
        all.push_back(pupilOfRow(s));
        all.back().devices = static_cast<int>(s.integer(4));
    }
    return all;
}

std::vector<ResultRow> ClassStore::rows() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<ResultRow> all;
    Statement s(db_, "SELECT r.line, p.name FROM rows r JOIN pupils p ON p.id = r.pupil"
                     " ORDER BY r.id");
    const std::string header = resultsHeader();
    while (s.row()) {
        std::vector<ResultRow> one;
        std::string problem;
        // A line that does not parse to exactly one row is left out, so it does not keep the
        // others from being shown.
        if (!readResultsFile(header + s.text(0), "", &one, &problem) || one.size() != 1) continue;
        one[0].name = s.text(1);
        all.push_back(one[0]);
    }
    return all;
}

bool ClassStore::removePupil(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex_);
    Statement(db_, "DELETE FROM pupils WHERE name = ?").bind(1, name).done();
    // Rows removed by the cascade are not in this count, so it is 1 for a pupil found and 0 for an
    // unknown name.
    return sqlite3_changes(db_) > 0;
}

bool ClassStore::mergePupils(const std::string& from, const std::string& into) {
    std::lock_guard<std::mutex> lock(mutex_);
    int64_t ids[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        Statement s(db_, "SELECT id FROM pupils WHERE name = ?");
        s.bind(1, i == 0 ? from : into);
        if (!s.row()) return false;
        ids[i] = s.integer(0);
    }
    // Two spellings such as "Anna" and "anna" find the same pupil. Going on would delete that
    // pupil with its rows.
    if (ids[0] == ids[1]) return false;
    exec("BEGIN IMMEDIATE");
    // The order matters: with ids 3 and 7, tokens and rows of 3 are moved to 7 first, because
    // deleting 3 would cascade to whatever still points at it. Devices of the first pupil keep
    // their tokens and from then on send as the second.
    for (const char* sql :
         {"UPDATE tokens SET pupil = ?2 WHERE pupil = ?1",
          "UPDATE rows SET pupil = ?2 WHERE pupil = ?1", "DELETE FROM pupils WHERE id = ?1"})
        Statement(db_, sql).bind(1, ids[0]).bind(2, ids[1]).done();
    return exec("COMMIT");
}
