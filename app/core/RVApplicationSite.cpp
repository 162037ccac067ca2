/*
 * Keeps one process-wide site pointer, which install overwrites and current returns; the slot owns
 * nothing.
 */
#include "app/core/RVApplicationSite.h"

namespace {

RVApplicationSite*& Installed()
{
    static RVApplicationSite* site = nullptr;
    return site;
}

}  // namespace

RVApplicationSite* RVApplicationSite::current()
{
    return Installed();
}

void RVApplicationSite::install(RVApplicationSite* site)
{
    Installed() = site;
}
