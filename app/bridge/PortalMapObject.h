// A row of a portal map table, which ends with a row of id 0, and the installed form of a
// row: the notify-service id and the name of the container operation that serves it.
#pragma once

#include <cstdint>
#include <string>

struct PORTAL_MAP_ {
    uint64_t id;
    uint64_t reserved;
    const char* operation;
};

struct PortalMapObject {
    uint64_t portalId = 0;
    std::string action;
};
