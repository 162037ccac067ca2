/*
 * Forwards each stream call to the implementation it owns, with a neutral answer when there is
 * none, and counts the handle's references.
 */
#include "storage/cfb/Stream.h"

namespace POLE {

int64_t Stream::read(unsigned char* data, int64_t maxlen)
{
    return m_impl ? m_impl->read(data, maxlen) : 0;
}

int64_t Stream::write(const unsigned char* data, int64_t len)
{
    return m_impl ? m_impl->write(data, len) : 0;
}

uint64_t Stream::seek(int64_t pos, std::ios_base::seekdir direction, std::ios_base::openmode mode)
{
    return m_impl ? m_impl->seek(pos, direction, mode) : 0;
}

uint64_t Stream::size() const
{
    return m_impl ? m_impl->size() : 0;
}

bool Stream::resize(long length, char fill)
{
    return m_impl ? m_impl->resize(length, fill) : false;
}

const std::wstring& Stream::path() const
{
    // The result is a reference, so the empty path has to be a static object that outlives the
    // call.
    return m_impl ? m_impl->path() : StreamImplT<void>::null_path;
}

DirEntryT<void>* Stream::entry() const
{
    return m_impl ? m_impl->entry() : nullptr;
}

// The count starts at 0, so a release without an earlier InternalAddRef does nothing.
void Stream::InternalRelease()
{
    if (m_refCount == 0)
        return;
    if (--m_refCount == 0)
        delete this;
}

}  // namespace POLE
