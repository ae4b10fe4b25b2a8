#include "game/bot/Drop_Small_Items_Bot.h"

#include <memory>

namespace Frosting {

void Register_Drop_Small_Items_Bot() {
    Bot_Strategy_Registry::Register("Drop_Small_Items",
                                    [] { return std::make_unique<Drop_Small_Items_Bot>(); });
}

} // namespace Frosting
