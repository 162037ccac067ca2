#include "filters/library/PlvFiltersInstall.h"

#include "filters/freemind/CFreeMindItem.h"
#include "filters/library/CPVDocGroupApp.h"
#include "filters/library/CPlvDefaultDocGroupApp.h"
#include "filters/text/CTextItem.h"
#include "filters/text/CUniCodeItem.h"

void PlvFiltersInstall()
{
    static CFreeMindItem freeMind;
    static CUniCodeItem unicode;
    static CTextItem text;
    // Each item links itself at the head: the last one linked heads the list.
    for (CFilterLibraryItem* item :
         {static_cast<CFilterLibraryItem*>(&freeMind), static_cast<CFilterLibraryItem*>(&unicode),
          static_cast<CFilterLibraryItem*>(&text)})
        item->_Link();
    static CPVDocGroupApp maps;
    static CPlvDefaultDocGroupApp texts;
    PlvMapFilterLibrary::Install(&maps);
    PlvTextFilterLibrary::Install(&texts);
}
