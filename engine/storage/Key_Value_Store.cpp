#include "engine/storage/Key_Value_Store.h"

#include "engine/core/Log.h"
#include "engine/core/Persistent_Files.h"

#include <climits>
#include <ctime>
#include <fcntl.h>
#include <sqlite3.h>
#include <string>
#include <system_error>
#include <unistd.h>

namespace Engine {
namespace {

// Journal choice: WAL with synchronous=FULL. Each commit appends the group's pages to the -wal file and
// syncs it once, so a write that returned survives a crash or power loss, and a commit whose sync did not
// finish is ignored on the next open (WAL frames carry checksums and commit markers). The rollback journal
// would need two or three syncs per commit (journal, database, directory) for the same guarantee, which
// costs more time on the frame thread. NORMAL would sync only at checkpoints and lose recent commits.
constexpr const char* Setup_Sql = "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                                  "CREATE TABLE IF NOT EXISTS Entries (Key TEXT PRIMARY KEY NOT NULL,"
                                  " Value INTEGER NOT NULL) STRICT, WITHOUT ROWID;";
constexpr const char* Get_Sql = "SELECT Value FROM Entries WHERE Key = ?1";
constexpr const char* Set_Sql =
    "INSERT INTO Entries (Key, Value) VALUES (?1, ?2) ON CONFLICT (Key) DO UPDATE SET Value = excluded.Value";
constexpr const char* Has_Sql = "SELECT 1 FROM Entries WHERE Key = ?1";
constexpr const char* Delete_Sql = "DELETE FROM Entries WHERE Key = ?1";
// Another process holding the file for a moment (a second instance saving) is waited for this long.
constexpr int Busy_Timeout_Ms = 250;

enum class e_Open_Outcome { Ready, Damaged, Unavailable };

struct Open_Result {
    e_Open_Outcome Outcome;
    std::string Problem;
};

// Codes that mean the file itself is not a usable store of ours, as opposed to a condition of its
// surroundings (busy, out of memory, disk I/O, no permission to read or write it) that must not cost the
// player their saved data: a good save behind a wrong permission is left where it is.
bool Means_Damaged(int code) {
    switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_ERROR: // schema of someone else's file: missing table or column
        return true;
    default:
        return code == SQLITE_IOERR_SHORT_READ;
    }
}

// What keeps this process from using an existing file, in words a player can act on; empty when the
// permissions allow reading and writing it.
std::string Access_Problem(const std::filesystem::path& file) {
    if (::access(file.c_str(), R_OK) != 0) return "cannot read it: " + std::generic_category().message(errno);
    if (::access(file.c_str(), W_OK) != 0)
        return "cannot write it: " + std::generic_category().message(errno);
    const auto folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    if (::access(folder.c_str(), W_OK) != 0)
        return "cannot write its folder: " + std::generic_category().message(errno);
    return {};
}

std::string Utc_Stamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

std::filesystem::path With_Suffix(const std::filesystem::path& file, const std::string& suffix) {
    return std::filesystem::path(file.native() + suffix);
}

// Makes a new directory entry durable: SQLite syncs the files it writes but not the folder naming them.
void Sync_Directory(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

struct Key_Value_Store::Impl {
    Error_Sink Sink;
    sqlite3* Db = nullptr;
    sqlite3_stmt* Get = nullptr;
    sqlite3_stmt* Set = nullptr;
    sqlite3_stmt* Has = nullptr;
    sqlite3_stmt* Delete = nullptr;
    bool On_Disk = false;
    std::filesystem::path File;
    std::filesystem::path Damaged;
    int Depth = 0;
    bool Group_Failed = false;

    // One line per report, whatever SQLite's message holds (integrity_check lists one problem per row).
    void Error(std::string line) const {
        for (char& c : line)
            if (c == '\n' || c == '\r') c = ' ';
        if (Sink)
            Sink(line);
        else
            Log_Error(line);
    }

    std::string Db_Message() const { return Db ? sqlite3_errmsg(Db) : "store not open"; }

    void Close_Db() {
        for (sqlite3_stmt** statement : {&Get, &Set, &Has, &Delete}) {
            sqlite3_finalize(*statement);
            *statement = nullptr;
        }
        if (Db && !sqlite3_get_autocommit(Db)) sqlite3_exec(Db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(Db); // the last connection checkpoints the WAL into the file and removes it
        Db = nullptr;
        On_Disk = false;
        Depth = 0;
        Group_Failed = false;
    }

    Open_Result Fail(int code, const std::string& problem) {
        return {Means_Damaged(code) ? e_Open_Outcome::Damaged : e_Open_Outcome::Unavailable, problem};
    }

    Open_Result Try_Open(const std::string& name, int flags) {
        int code =
            sqlite3_open_v2(name.c_str(), &Db, flags | SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (code != SQLITE_OK) return Fail(code, Db_Message());
        sqlite3_extended_result_codes(Db, 1);
        sqlite3_busy_timeout(Db, Busy_Timeout_Ms);
        // The file may come from anywhere: no schema tricks, nothing beyond our one table.
        sqlite3_db_config(Db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        sqlite3_db_config(Db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);

        sqlite3_stmt* check = nullptr;
        code = sqlite3_prepare_v2(Db, "PRAGMA integrity_check", -1, &check, nullptr);
        if (code != SQLITE_OK) return Fail(code, Db_Message());
        code = sqlite3_step(check);
        std::string verdict;
        if (code == SQLITE_ROW) verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        sqlite3_finalize(check);
        if (code != SQLITE_ROW) return Fail(code, Db_Message());
        if (verdict != "ok") return {e_Open_Outcome::Damaged, "integrity check: " + verdict.substr(0, 200)};

        sqlite3_stmt* foreign = nullptr;
        code = sqlite3_prepare_v2(Db, "SELECT name FROM sqlite_schema WHERE name <> 'Entries'", -1, &foreign,
                                  nullptr);
        if (code != SQLITE_OK) return Fail(code, Db_Message());
        code = sqlite3_step(foreign);
        sqlite3_finalize(foreign);
        if (code == SQLITE_ROW)
            return {e_Open_Outcome::Damaged, "not a store of ours (unknown schema objects)"};

        code = sqlite3_exec(Db, Setup_Sql, nullptr, nullptr, nullptr);
        if (code != SQLITE_OK) return Fail(code, Db_Message());
        for (auto [sql, statement] :
             {std::pair{Get_Sql, &Get}, {Set_Sql, &Set}, {Has_Sql, &Has}, {Delete_Sql, &Delete}}) {
            code = sqlite3_prepare_v3(Db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
            if (code != SQLITE_OK) return Fail(code, Db_Message());
        }
        return {e_Open_Outcome::Ready, {}};
    }

    // Keeps the game going when no file can be used: same behaviour, nothing kept after the run.
    void Open_In_Memory() {
        Close_Db();
        if (Try_Open(":memory:", SQLITE_OPEN_MEMORY).Outcome != e_Open_Outcome::Ready) Close_Db();
    }

    // Reads the entries of a store file that can be read but not written into the open (memory) store,
    // so the run goes on from the player's progress; nothing is written to the file. Returns the count.
    int Copy_Entries_From(const std::filesystem::path& file) {
        sqlite3* source = nullptr;
        int copied = 0;
        sqlite3_stmt* rows = nullptr;
        // Immutable: no lock, WAL index or WAL file is made or read, so nothing appears beside the save (a
        // WAL left by a crash stays for a run that may write; its last commits are not seen in this one).
        std::string uri = "file:";
        for (const char c : file.string())
            uri += c == '%'   ? std::string("%25")
                   : c == '?' ? std::string("%3f")
                   : c == '#' ? std::string("%23")
                              : std::string(1, c);
        uri += "?immutable=1";
        if (sqlite3_open_v2(uri.c_str(), &source, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
                SQLITE_OK &&
            sqlite3_prepare_v2(source, "SELECT Key, Value FROM Entries", -1, &rows, nullptr) == SQLITE_OK) {
            while (Db && sqlite3_step(rows) == SQLITE_ROW) {
                sqlite3_bind_text(Set, 1, reinterpret_cast<const char*>(sqlite3_column_text(rows, 0)),
                                  sqlite3_column_bytes(rows, 0), SQLITE_TRANSIENT);
                sqlite3_bind_int(Set, 2, sqlite3_column_int(rows, 1));
                if (sqlite3_step(Set) == SQLITE_DONE) ++copied;
                sqlite3_reset(Set);
                sqlite3_clear_bindings(Set);
            }
        }
        sqlite3_finalize(rows);
        sqlite3_close(source);
        return copied;
    }

    std::filesystem::path Free_Damaged_Name(const std::filesystem::path& file) const {
        const std::string base = file.native() + ".damaged-" + Utc_Stamp();
        std::filesystem::path name = base;
        std::error_code ignored;
        for (int n = 2; std::filesystem::exists(name, ignored) ||
                        std::filesystem::exists(With_Suffix(name, "-wal"), ignored);
             ++n)
            name = base + "-" + std::to_string(n);
        return name;
    }

    // Moves the file and its WAL and shared-memory companions aside together, so a stale WAL is never
    // replayed into the fresh store.
    bool Move_Aside(const std::filesystem::path& file, const std::filesystem::path& aside) {
        std::error_code error;
        std::filesystem::rename(file, aside, error);
        if (error) return false;
        for (const char* suffix : {"-wal", "-shm", "-journal"}) {
            const auto companion = With_Suffix(file, suffix);
            if (!std::filesystem::exists(companion, error)) continue;
            std::filesystem::rename(companion, With_Suffix(aside, suffix), error);
            if (error) std::filesystem::remove(companion, error);
        }
        return true;
    }

    // Only a group that has not failed holds a savepoint; a failed one has already been rolled back whole.
    bool Run_Write(sqlite3_stmt* statement, const std::string& key, const char* what) {
        if (Depth > 0 && Group_Failed) return false; // the group is lost already; keep its other writes out
        int code = Db ? SQLITE_OK : SQLITE_MISUSE;
        if (Db) {
            code = sqlite3_step(statement);
            sqlite3_reset(statement);
            sqlite3_clear_bindings(statement);
        }
        if (code == SQLITE_DONE) {
            if (Depth == 0) Persist_Files(); // a write outside a group commits on its own
            return true;
        }
        Error(std::string("Cannot ") + what + " \"" + key + "\" in the save store: " + Db_Message());
        if (Depth > 0) {
            Group_Failed = true;
            if (Db && !sqlite3_get_autocommit(Db)) sqlite3_exec(Db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        return false;
    }
};

Key_Value_Store::Key_Value_Store(Error_Sink error_sink) : Self(std::make_unique<Impl>()) {
    Self->Sink = std::move(error_sink);
}

Key_Value_Store::~Key_Value_Store() {
    if (Self) Self->Close_Db();
}

Key_Value_Store::Key_Value_Store(Key_Value_Store&&) noexcept = default;
Key_Value_Store& Key_Value_Store::operator=(Key_Value_Store&& other) noexcept {
    if (this != &other) {
        if (Self) Self->Close_Db();
        Self = std::move(other.Self);
    }
    return *this;
}

bool Key_Value_Store::Open(const std::filesystem::path& file) {
    auto& self = *Self;
    self.Close_Db();
    self.Damaged.clear();
    self.File = file;
    std::error_code error;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    std::string problem = error ? "cannot create its folder: " + error.message() : std::string();
    const bool existed = problem.empty() && std::filesystem::exists(file, error);
    if (existed && !std::filesystem::is_regular_file(file, error)) problem = "not a regular file";

    // Checked before SQLite sees the file: it would open a read-only file read-only and fail only at the
    // first save, and it reports a file it may not read as one it cannot open, like a damaged one.
    if (existed && problem.empty()) problem = Access_Problem(file);
    Open_Result result{e_Open_Outcome::Unavailable, problem};
    if (problem.empty()) result = self.Try_Open(file.string(), 0);
    if (result.Outcome == e_Open_Outcome::Ready) {
        self.On_Disk = true;
        if (!existed) Sync_Directory(file.parent_path());
        return true;
    }
    self.Close_Db();

    if (result.Outcome == e_Open_Outcome::Damaged && existed) {
        const auto aside = self.Free_Damaged_Name(file);
        if (self.Move_Aside(file, aside)) {
            const Open_Result fresh = self.Try_Open(file.string(), 0);
            if (fresh.Outcome == e_Open_Outcome::Ready) {
                self.On_Disk = true;
                self.Damaged = aside;
                Sync_Directory(file.parent_path());
                self.Error("Save store " + file.string() + " is damaged (" + result.Problem + "); moved to " +
                           aside.string() + " and started empty");
                return true;
            }
            self.Close_Db();
            self.Damaged = aside;
            result.Problem +=
                "; moved to " + aside.string() + " but a new store failed too: " + fresh.Problem;
        } else {
            result.Problem += "; it could not be moved aside";
        }
    }
    self.Open_In_Memory();
    std::string kept = "values are kept in memory for this run only";
    if (existed && result.Outcome == e_Open_Outcome::Unavailable) {
        const int copied = self.Copy_Entries_From(file);
        kept = "the file is left as it is; " + std::to_string(copied) + " saved values were read and " +
               "changes are kept in memory for this run only";
    }
    self.Error("Cannot open save store " + file.string() + " (" + result.Problem + "); " + kept);
    return false;
}

void Key_Value_Store::Close() {
    Self->Close_Db();
}

bool Key_Value_Store::Is_Open() const {
    return Self->On_Disk;
}

const std::filesystem::path& Key_Value_Store::Damaged_Copy() const {
    return Self->Damaged;
}

int Key_Value_Store::Get_Int(const std::string& key, int default_value) const {
    auto& self = *Self;
    if (!self.Db) return default_value;
    sqlite3_bind_text(self.Get, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    const int code = sqlite3_step(self.Get);
    int value = default_value;
    if (code == SQLITE_ROW) {
        const sqlite3_int64 stored = sqlite3_column_int64(self.Get, 0);
        if (stored >= INT_MIN && stored <= INT_MAX)
            value = static_cast<int>(stored);
        else
            self.Error("Save store entry \"" + key + "\" is out of range; using its default");
    } else if (code != SQLITE_DONE) {
        self.Error("Cannot read \"" + key + "\" from the save store: " + self.Db_Message());
    }
    sqlite3_reset(self.Get);
    sqlite3_clear_bindings(self.Get);
    return value;
}

void Key_Value_Store::Set_Int(const std::string& key, int value) {
    auto& self = *Self;
    if (self.Db) {
        sqlite3_bind_text(self.Set, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(self.Set, 2, value);
    }
    self.Run_Write(self.Set, key, "store");
}

bool Key_Value_Store::Has_Key(const std::string& key) const {
    auto& self = *Self;
    if (!self.Db) return false;
    sqlite3_bind_text(self.Has, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    const int code = sqlite3_step(self.Has);
    if (code != SQLITE_ROW && code != SQLITE_DONE)
        self.Error("Cannot read \"" + key + "\" from the save store: " + self.Db_Message());
    sqlite3_reset(self.Has);
    sqlite3_clear_bindings(self.Has);
    return code == SQLITE_ROW;
}

void Key_Value_Store::Delete_Key(const std::string& key) {
    auto& self = *Self;
    if (self.Db) sqlite3_bind_text(self.Delete, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    self.Run_Write(self.Delete, key, "delete");
}

void Key_Value_Store::Begin_Group() {
    auto& self = *Self;
    ++self.Depth;
    if (self.Group_Failed) return;
    // Outside a transaction the outermost savepoint opens one; RELEASE of it commits.
    if (!self.Db || sqlite3_exec(self.Db, "SAVEPOINT Write_Group", nullptr, nullptr, nullptr) != SQLITE_OK) {
        self.Error("Cannot begin a save store write group: " + self.Db_Message());
        self.Group_Failed = true;
        if (self.Db && !sqlite3_get_autocommit(self.Db))
            sqlite3_exec(self.Db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

bool Key_Value_Store::Commit_Group() {
    auto& self = *Self;
    if (self.Depth == 0) {
        self.Error("Commit_Group without an open write group");
        return false;
    }
    --self.Depth;
    bool stands = !self.Group_Failed;
    if (stands && sqlite3_exec(self.Db, "RELEASE Write_Group", nullptr, nullptr, nullptr) != SQLITE_OK) {
        self.Error("Cannot commit a save store write group: " + self.Db_Message());
        if (!sqlite3_get_autocommit(self.Db)) sqlite3_exec(self.Db, "ROLLBACK", nullptr, nullptr, nullptr);
        self.Group_Failed = self.Depth > 0;
        stands = false;
    }
    if (self.Depth == 0) self.Group_Failed = false;
    if (stands && self.Depth == 0) Persist_Files();
    return stands;
}

void Key_Value_Store::Cancel_Group() {
    auto& self = *Self;
    if (self.Depth == 0) {
        self.Error("Cancel_Group without an open write group");
        return;
    }
    --self.Depth;
    if (!self.Group_Failed)
        sqlite3_exec(self.Db, "ROLLBACK TO Write_Group; RELEASE Write_Group", nullptr, nullptr, nullptr);
    if (self.Depth == 0) self.Group_Failed = false;
}

int Key_Value_Store::Group_Depth() const {
    return Self->Depth;
}

Write_Group::Write_Group(Key_Value_Store& store) : Store(store) {
    Store.Begin_Group();
}

Write_Group::~Write_Group() {
    if (!Done) Store.Cancel_Group();
}

bool Write_Group::Commit() {
    if (Done) return false;
    Done = true;
    return Store.Commit_Group();
}

} // namespace Engine
