/*
 * Builds one object per filter and library class and hands their addresses on, the filter items
 * first and the two library objects after them.
 */
#include "filters/library/PlvFiltersInstall.h"

#include "filters/freemind/CFreeMindItem.h"
#include "filters/library/CPVDocGroupApp.h"
#include "filters/library/CPlvDefaultDocGroupApp.h"
#include "filters/mindmanager/CMindManagerItem.h"
#include "filters/text/CTextItem.h"
#include "filters/text/CUniCodeItem.h"
#include "filters/xmind/CXMindItem.h"

void PlvFiltersInstall()
{
    // Function-local statics are built on the first call and keep their addresses until the
    // process ends, so the pointers linked and installed below outlast this function.
    static CMindManagerItem mindManager;
    static CFreeMindItem freeMind;
    static CXMindItem xmind;
    static CUniCodeItem unicode;
    static CTextItem text;
    // Each item links itself at the head: the last one linked heads the list.
    for (CFilterLibraryItem* item :
         {static_cast<CFilterLibraryItem*>(&mindManager), static_cast<CFilterLibraryItem*>(&freeMind),
          static_cast<CFilterLibraryItem*>(&xmind), static_cast<CFilterLibraryItem*>(&unicode),
          static_cast<CFilterLibraryItem*>(&text)})
        item->_Link();
    static CPVDocGroupApp maps;
    static CPlvDefaultDocGroupApp texts;
    PlvMapFilterLibrary::Install(&maps);
    PlvTextFilterLibrary::Install(&texts);
}
