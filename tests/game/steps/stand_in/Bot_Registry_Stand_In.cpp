// The strategy registry for test programs built without the bot library: a plain map by step name.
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
    const auto found = Factories().find(step_type_name);
    return found == Factories().end() ? nullptr : found->second();
}

} // namespace Frosting
