#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

// A persistent store of integer entries by string key, kept in one SQLite file.
//
// Every write that returns is on disk; writes inside a group land together or not at all, also when
// the process is killed mid-way. Nothing throws: failures are one error line each through the error
// sink, reads fall back to the caller's default, and the game goes on.
class Key_Value_Store {
public:
    using Error_Sink = std::function<void(std::string_view)>;

    // An empty sink sends error lines to Engine::Log_Error. A moved-from store may only be destroyed or
    // assigned to.
    explicit Key_Value_Store(Error_Sink error_sink = {});
    ~Key_Value_Store();
    Key_Value_Store(Key_Value_Store&&) noexcept;
    Key_Value_Store& operator=(Key_Value_Store&&) noexcept;
    Key_Value_Store(const Key_Value_Store&) = delete;
    Key_Value_Store& operator=(const Key_Value_Store&) = delete;

    // Opens (creating the file and its folders) the store at `file`, closing any store open before.
    // A file that is not a readable store of ours (garbage, truncated, damaged) is reported with one
    // error line, renamed to "<file>.damaged-<UTC time>" and replaced by an empty store; that counts as
    // success. Returns false only when no store can be kept on disk at `file` (the folder cannot be
    // made, the file or its folder may not be read or written): the store then lives in memory for this
    // run, so the caller may go on either way. A good file behind a wrong permission is no damage: it is
    // left untouched, its values are read when they can be, and the error line says what is wrong.
    bool Open(const std::filesystem::path& file);
    void Close();
    // True while backed by a file (not after a failed Open or Close).
    bool Is_Open() const;
    // Where the damaged file found by the last Open was moved; empty when none was found.
    const std::filesystem::path& Damaged_Copy() const;

    int Get_Int(const std::string& key, int default_value) const;
    // Outside a group the value is on disk when this returns; inside one, when the group commits.
    void Set_Int(const std::string& key, int value);
    bool Has_Key(const std::string& key) const;
    void Delete_Key(const std::string& key);

    // Write groups nest; the outermost Commit_Group puts the whole group on disk at once. A group whose
    // writes failed, that is cancelled, or that is still open when the store closes leaves no trace.
    void Begin_Group();
    // Returns true when the group's writes stand (on disk, for the outermost group).
    bool Commit_Group();
    // Undoes the writes of the innermost open group.
    void Cancel_Group();
    int Group_Depth() const;

private:
    struct Impl;
    std::unique_ptr<Impl> Self;
};

// Scoped write group: commits on Commit(), cancels when left without it (early return, abandoned work).
class Write_Group {
public:
    explicit Write_Group(Key_Value_Store& store);
    ~Write_Group();
    Write_Group(const Write_Group&) = delete;
    Write_Group& operator=(const Write_Group&) = delete;
    bool Commit();

private:
    Key_Value_Store& Store;
    bool Done = false;
};

} // namespace Engine
