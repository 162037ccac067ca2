/*
 * Ties decoded pixels to a snapshot of the file they came from: Source::Of takes the snapshot,
 * Keep stores it with the pixels, and Find compares it before answering. A list holds the entries
 * in order of use and a map points into it by id, so the two must change together, with m_held as
 * the sum of the entries' bytes.
 */
#include "drawing/rendering/PictureCache.h"

#include <sys/stat.h>

#include "foundation/KwzFile.h"
#include "platform/image/CImageSource.h"

namespace Present::Rendering {

namespace {

int64_t Nanoseconds(const timespec& time)
{
    return int64_t(time.tv_sec) * 1000000000 + time.tv_nsec;
}

}  // namespace

std::optional<PictureCache::Source> PictureCache::Source::Of(const std::wstring& path)
{
    struct stat status {};
    if (path.empty() || _IntWstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    Source source;
    source.path = path;
    source.device = uint64_t(status.st_dev);
    source.inode = uint64_t(status.st_ino);
    source.size = int64_t(status.st_size);
    source.modifiedNs = Nanoseconds(status.st_mtim);
    source.changedNs = Nanoseconds(status.st_ctim);
    return source;
}

void PictureCache::Erase(Entries::iterator entry)
{
    // The list node goes last, because the two lines before it still read the entry.
    m_held -= entry->bytes;
    m_index.erase(entry->id);
    m_entries.erase(entry);
}

std::unique_ptr<Image> PictureCache::Find(uint32_t id, const Source& source, const Type::Size* shown)
{
    const auto found = m_index.find(id);
    if (found == m_index.end())
        return nullptr;
    const Entries::iterator entry = found->second;
    const int allowed =
        shown ? CImageSource::ReductionToShow(int(entry->width), int(entry->height), shown->width, shown->height) : 1;
    // A kept reduction of 2 serves a request that allows 4, but not one that allows 1. A refused
    // entry stays until Keep or Forget replaces or drops it.
    if (entry->source != source || entry->reduction > allowed)
        return nullptr;
    // splice moves the node without invalidating iterators, so the map needs no update.
    m_entries.splice(m_entries.begin(), m_entries, entry);
    return std::make_unique<Bitmap>(entry->native, entry->width, entry->height, entry->horizontalDpi,
                                    entry->verticalDpi);
}

void PictureCache::Keep(uint32_t id, const Source& source, int reduction, const Image& image)
{
    // Comes before the size test, so a picture too large to keep still ousts the id's old one.
    Forget(id);
    const CGraphicsImage& native = image.GetNative();
    const size_t bytes = size_t(native.Width()) * size_t(native.Height()) * 4;
    if (native.IsEmpty() || bytes > m_budget)
        return;
    // Ends at the latest with an empty list: m_held is then 0 and bytes is known to fit the
    // budget.
    while (m_held + bytes > m_budget)
        Erase(std::prev(m_entries.end()));
    m_entries.push_front({id, source, reduction, native, image.GetWidth(), image.GetHeight(),
                          image.GetHorizontalResolution(), image.GetVerticalResolution(), bytes});
    m_index[id] = m_entries.begin();
    m_held += bytes;
}

void PictureCache::Forget(uint32_t id)
{
    const auto found = m_index.find(id);
    if (found != m_index.end())
        Erase(found->second);
}

}  // namespace Present::Rendering
