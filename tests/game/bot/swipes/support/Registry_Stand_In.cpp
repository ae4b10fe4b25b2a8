// The strategy registry's contract, for as long as the real one is not in the build: strategies by
// step type name, null for a name nobody registered.
#include "game/bot/Bot_Strategy.h"

#include <map>

namespace Frosting {
namespace {
std::map<std::string, Bot_Strategy_Registry::Factory>& Factories() {
    static std::map<std::string, Bot_Strategy_Registry::Factory> factories;
    return factories;
}
} // namespace

void Bot_Strategy_Registry::Register(const std::string& step_type_name, Factory make) {
    Factories()[step_type_name] = std::move(make);
}

std::unique_ptr<Bot_Strategy> Bot_Strategy_Registry::Make(const std::string& step_type_name) {
    const auto it = Factories().find(step_type_name);
    return it == Factories().end() ? nullptr : it->second();
}

} // namespace Frosting
