/*
 * Registers the pair of functions that create and destroy the filter manager behind its interface.
 */
#include "engine/files/filter/PlvFilesInstall.h"

#include <new>

#include "engine/files/filter/CPlvFilterManager.h"

namespace {

IPlvFilterManager* MakeFilterManager()
{
    return new (std::nothrow) CPlvFilterManager();
}

void DestroyFilterManager(IPlvFilterManager* manager)
{
    auto* own = dynamic_cast<CPlvFilterManager*>(manager);
    // The cast also gives null for a manager of an unrelated class, which is left undeleted.
    if (own == nullptr)
        return;
    own->_RemoveAll();
    delete own;
}

}  // namespace

void PlvFilesInstall()
{
    PlvFilterManagerProcs::Install({&MakeFilterManager, &DestroyFilterManager});
}
