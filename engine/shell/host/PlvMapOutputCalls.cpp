/*
 * Writes a window's map to an image or PDF file, or paints it into a graphics context, by looking
 * up the window's root nerve and handing it the work. Both file calls share one template, which
 * stamps the path before writing and compares again after a failure to decide whether to delete.
 */
#include "engine/shell/host/PlvMapOutputCalls.h"

#include <sys/stat.h>

#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/shell/IPlvEngine.h"
#include "foundation/KwzFile.h"

namespace {

// A null engine gives a null root, so callers handle it like a window without a sheet. Callers
// that need no view pass null for it.
CPlvRootNerve* WindowRoot(IPlvEngine* engine, int32_t windowID, IPlvMapView** view)
{
    return engine != nullptr ? engine->_GetWindowRoot(windowID, view) : nullptr;
}

// What identifies the file at a path, to tell whether a call wrote there.
struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};

    explicit FileStamp(const wchar_t* path)
    {
        struct stat status {};
        // With no file to examine the fields keep their defaults, so two stamps of a missing file
        // compare equal.
        if (_IntWstat(path, &status) != 0)
            return;
        exists = true;
        device = status.st_dev;
        inode = status.st_ino;
        size = status.st_size;
        modified = status.st_mtim;
    }
    bool operator==(const FileStamp& other) const
    {
        // Device and inode reveal a file replaced by another of equal size; the nanoseconds reveal
        // a rewrite within the same second.
        return exists == other.exists && device == other.device && inode == other.inode && size == other.size &&
               modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
    }
};

// Writes the window's map through the root's writer; a failure removes what the call
// left at the path and keeps a file it did not touch.
template <class Write>
PRESULT WriteMapFile(IPlvEngine* engine, int32_t windowID, const wchar_t* path, Write write)
{
    if (path == nullptr)
        return KWZ_E_ABORT;
    // Must be taken before the writer runs, or its changes could not be told from the earlier
    // file.
    const FileStamp before(path);
    CPlvRootNerve* root = WindowRoot(engine, windowID, nullptr);
    if (root != nullptr && write(*root))
        return KWZ_S_OK;
    // A path that was missing before and exists now is deleted; an earlier picture whose stamp is
    // unchanged stays.
    if (const FileStamp after(path); after.exists && !(after == before))
        _IntDeleteFile(path);
    return KWZ_E_ABORT;
}

}  // namespace

PRESULT PlvApiWriteMapImage(IPlvEngine* engine, int32_t windowID, const wchar_t* path, int32_t widthLimit,
                            int32_t heightLimit)
{
    return WriteMapFile(engine, windowID, path,
                        [&](CPlvRootNerve& root) { return root._WriteMapImage(path, widthLimit, heightLimit); });
}

PRESULT PlvApiWriteMapDocument(IPlvEngine* engine, int32_t windowID, const wchar_t* path, int32_t widthLimit,
                               int32_t heightLimit)
{
    return WriteMapFile(engine, windowID, path,
                        [&](CPlvRootNerve& root) { return root._WriteMapPDF(path, widthLimit, heightLimit); });
}

PRESULT PlvApiPaintMapToContext(IPlvEngine* engine, int32_t windowID, CGraphicsContext* context)
{
    // Filled in by the root lookup, then passed on to the painting.
    IPlvMapView* view = nullptr;
    CPlvRootNerve* root = WindowRoot(engine, windowID, &view);
    if (root == nullptr)
        return PLVAPI_E_NO_SHEET;
    return root->_PaintMapToContext(view, context) ? KWZ_S_OK : KWZ_E_ABORT;
}
