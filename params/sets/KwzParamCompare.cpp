/*
 * Tests two items for equality in a fixed order: text, GUID, binary data, emptiness, then plain
 * number bits. A special type on either side settles the answer before the number tests, so a
 * pointer or payload id is not compared with a number.
 */
#include "params/sets/KwzParamCompare.h"

#include <cstring>
#include <cwchar>

#include "engine/book/IKwzBinDataManager.h"
#include "params/sets/CKwzParam.h"

namespace {

bool IsWide(uint16_t code)
{
    return code >= KWZ_PARAM_INT64 && code <= KWZ_PARAM_DOUBLE;
}

}  // namespace

bool KwzParamIsEqual(uint32_t, const tagKWZPARAM* a, const tagKWZPARAM* b)
{
    if (a->type == KWZ_PARAM_STRING || b->type == KWZ_PARAM_STRING)
        return a->type == b->type && std::wcscmp(a->GetString(), b->GetString()) == 0;
    if (a->type == KWZ_PARAM_GUID || b->type == KWZ_PARAM_GUID) {
        // The zero test comes first, so a GUID item with value 0 equals nothing, itself included.
        return a->type == b->type && a->value != 0 && b->value != 0 && a->GetGUID() == b->GetGUID();
    }
    if (a->type == KWZ_PARAM_BINDATA || b->type == KWZ_PARAM_BINDATA) {
        if (a->type != b->type)
            return false;
        // A reference made without a manager can only be the same as an equal id.
        return a->manager ? a->manager->IsEquivalent(a->GetBinData(), b->GetBinData())
                          : a->GetBinData() == b->GetBinData();
    }
    // Without this an empty item could match a number whose bits are 0.
    if ((a->type == KWZ_PARAM_EMPTY) != (b->type == KWZ_PARAM_EMPTY))
        return false;
    if (IsWide(a->type) || IsWide(b->type))
        return a->value == b->value;
    return static_cast<uint32_t>(a->value) == static_cast<uint32_t>(b->value);
}
