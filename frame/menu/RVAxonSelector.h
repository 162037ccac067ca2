// One entry of a menu table: the command key it shows and sends (none for a separator),
// the action, whether it shows the key's image, and the command id used as the item's
// tag. An entry with a submenu gets that submenu attached to its item.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "frame/menu/RVMenuAction.h"

struct RVAxonSelector {
    // A separator.
    RVAxonSelector() = default;
    RVAxonSelector(const char* key, RVMenuAction menuAction, bool image, int64_t id,
                   std::vector<RVAxonSelector> nested = {})
        : axonKey(key), action(menuAction), hasImage(image), axonID(id), submenu(std::move(nested))
    {
    }

    const char* axonKey = nullptr;
    RVMenuAction action = RVMenuAction::None;
    bool hasImage = false;
    int64_t axonID = 0;
    std::vector<RVAxonSelector> submenu;
};

using RVMenuTable = std::vector<RVAxonSelector>;
