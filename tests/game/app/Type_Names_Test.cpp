// Analytics reports a step by its registered type name, and content files name components the same way,
// so every game type is registered under the name of its class.
#include "engine/core/Type_Registry.h"
#include "game/app/Game_Types.h"

#include <cstdlib>
#include <cxxabi.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <typeindex>

namespace {

// The class name as written in the source, without its namespace.
std::string Class_Name(std::type_index type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    const auto colon = name.rfind("::", name.find('<'));
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

TEST(Game_Type_Names, Every_Registered_Type_Bears_The_Name_Of_Its_Class) {
    Engine::Type_Registry types;
    Frosting::Register_Game_Types(types);
    ASSERT_FALSE(types.Get_All().empty());
    std::string wrong;
    for (const auto& type : types.Get_All())
        if (type->Name != Class_Name(type->Type))
            wrong += "\n  \"" + type->Name + "\" registers " + Class_Name(type->Type);
    EXPECT_TRUE(wrong.empty()) << "types registered under another name:" << wrong;
}

} // namespace
