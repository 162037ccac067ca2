/*
 * Hands PlvAttachmentManagerProcs a matching pair: a maker that yields null when memory runs out,
 * and a destroyer that casts back to the concrete class before deleting.
 */
#include "engine/view/attach/PlvAttachInstall.h"

#include <new>

#include "engine/view/attach/CPlvOpenAttachmentFileManager.h"

namespace {

IPlvOpenAttachmentFileManager* MakeAttachmentManager()
{
    return new (std::nothrow) CPlvOpenAttachmentFileManager();
}

void DestroyAttachmentManager(IPlvOpenAttachmentFileManager* manager)
{
    delete dynamic_cast<CPlvOpenAttachmentFileManager*>(manager);
}

}  // namespace

void PlvAttachInstall()
{
    PlvAttachmentManagerProcs::Install({&MakeAttachmentManager, &DestroyAttachmentManager});
}
