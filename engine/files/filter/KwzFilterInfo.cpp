/*
 * Checks a filter description's size field before copying it whole, then ends each string in
 * place.
 */
#include "engine/files/filter/KwzFilterInfo.h"

#include <cstring>

namespace {

template <size_t N>
void Terminate(wchar_t (&field)[N])
{
    // An extension filling all 8 characters loses its last one; shorter strings keep their own
    // terminator.
    field[N - 1] = L'\0';
}

}  // namespace

bool KwzCopyFilterInfo(tagKWZFILTERINFO& out, const tagKWZFILTERINFO& source)
{
    if (source.size < KWZFILTERINFO_SIZE) {
        std::memset(&out, 0, sizeof(out));
        return false;
    }
    std::memcpy(&out, &source, sizeof(out));
    Terminate(out.name);
    Terminate(out.displayName);
    Terminate(out.workFormat);
    Terminate(out.pattern);
    Terminate(out.extension);
    return true;
}
