/*
 * Gives a test an empty folder of its own under the system's temporary directory.
 */
#pragma once
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

// A fresh folder per test, removed afterwards.
class Temp_Folder {
public:
    Temp_Folder() {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("frosting-storage-") + std::to_string(::getpid()) + "-" +
                           (info ? std::string(info->test_suite_name()) + "-" + info->name() : "x");
        // Parameterized tests have slashes in their names, which would turn into nested folders.
        for (char& c : name)
            if (c == '/') c = '_';
        Path = std::filesystem::temp_directory_path() / name;
        // Clears leftovers of an earlier process that had the same id.
        std::filesystem::remove_all(Path);
        std::filesystem::create_directories(Path);
    }
    ~Temp_Folder() {
        // With an error code the removal does not throw from the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(Path, ignored);
    }
    Temp_Folder(const Temp_Folder&) = delete;
    Temp_Folder& operator=(const Temp_Folder&) = delete;
    std::filesystem::path Path;
};
