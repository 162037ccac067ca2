#include "filters/library/PlvFiltersInstall.h"

#include "filters/library/CPVDocGroupApp.h"
#include "filters/library/CPlvDefaultDocGroupApp.h"

void PlvFiltersInstall()
{
    static CPVDocGroupApp maps;
    static CPlvDefaultDocGroupApp texts;
    PlvMapFilterLibrary::Install(&maps);
    PlvTextFilterLibrary::Install(&texts);
}
