/*
 * Provides PlvListParaWalker with a walk built on CPlvNerveScan, handing each paragraph to a
 * visitor.
 */
#include "engine/select/scan/PlvListParaScan.h"

#include "engine/select/PlvListParaWalk.h"
#include "engine/select/scan/CPlvNerveScan.h"
#include "engine/text/list/CPlvList.h"

namespace {

bool ScanListParas(CPlvList* list, const PLVLISTPARAVISIT& visit)
{
    CPlvNerveScan scan;
    scan._SetRangeFromList(list, list->_GetHeadPara(), 0, PLVSCANTO_LIST);
    scan._SetEnterMask(0xFFFFFFFF, 0xFFFFFFFF);
    if (!scan._StartTextScan(0))
        return false;
    // The list comes from the scan's position, because text inside a control can belong to another
    // list than the argument.
    while (CKwzPara* para = scan._EnumPara())
        visit(scan._GetRetPos()._GetListPos()._GetList(), para);
    return true;
}

}  // namespace

void PlvInstallListParaScan()
{
    PlvListParaWalker::Install(&ScanListParas);
}
