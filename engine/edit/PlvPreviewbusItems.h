// The records the text property handlers keep in their preview buses: one character run
// or one paragraph as it stood when the snapshot was taken. Each holds one reference on
// its shape id, taken when the snapshot stores it and given back by the release
// function when it leaves the bus.
#pragma once

#include <cstdint>

class CKwzPara;
class CPlvList;

struct PlvPreviewbusChar {
    int32_t kind = 1;
    CPlvList* list = nullptr;
    CKwzPara* para = nullptr;
    uint32_t start = 0xFFFFFFFF;
    uint32_t end = 0xFFFFFFFF;
    // The character shape id in force at the start cell.
    uint32_t id = 0xFFFFFFFF;

    void Reset() { *this = PlvPreviewbusChar{}; }
    // Gives back the record's reference in the character shape table.
    static void Release(const void* record);
};

struct PlvPreviewbusPara {
    int32_t kind = 2;
    CPlvList* list = nullptr;
    CKwzPara* para = nullptr;
    // The paragraph's shape id.
    uint32_t id = 0xFFFFFFFF;

    void Reset() { *this = PlvPreviewbusPara{}; }
    // Gives back the record's reference in the paragraph shape table.
    static void Release(const void* record);
};
