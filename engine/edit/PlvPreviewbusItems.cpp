#include "engine/edit/PlvPreviewbusItems.h"

#include <cstring>

#include "engine/text/char/CPlvCharShapeTbl.h"
#include "engine/text/char/PlvShapeTbls.h"
#include "engine/text/para/CPlvParaShape.h"

// Records live unaligned in the bus's bytes: they are copied out before being read.
void PlvPreviewbusChar::Release(const void* record)
{
    PlvPreviewbusChar item;
    std::memcpy(&item, record, sizeof item);
    if (item.id != 0xFFFFFFFF)
        GetPlvCharShapeTbl()->_Dec(static_cast<int32_t>(item.id));
}

void PlvPreviewbusPara::Release(const void* record)
{
    PlvPreviewbusPara item;
    std::memcpy(&item, record, sizeof item);
    if (item.id != 0xFFFFFFFF)
        GetPlvParaShapeTbl()->_Dec(static_cast<int32_t>(item.id));
}
