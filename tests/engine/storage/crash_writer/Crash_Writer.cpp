// Writes numbered groups into the store named by argv[1] until killed. After each group's commit has
// returned it prints the group's number on stdout, so the killer knows what must be on disk.
#include "Crash_Groups.h"
#include "engine/storage/Key_Value_Store.h"

#include <cstdio>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 2) return 64;
    Engine::Key_Value_Store store([](std::string_view line) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    });
    if (!store.Open(argv[1])) return 3;
    for (int group = store.Get_Int("group", 0) + 1;; ++group) {
        Engine::Write_Group writes(store);
        for (int index = 0; index < Crash_Groups::Keys_Per_Group; ++index)
            store.Set_Int(Crash_Groups::Entry_Key(index), group);
        if (group % 2 == 1)
            store.Set_Int("odd", group);
        else
            store.Delete_Key("odd");
        store.Set_Int("group", group);
        if (!writes.Commit()) return 2;
        const std::string line = std::to_string(group) + "\n";
        if (::write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return 4;
    }
}
