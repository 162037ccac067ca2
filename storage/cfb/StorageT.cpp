/*
 * Ties one open compound file to the streams handed out from it and to a shared reference count. A
 * path is resolved to a directory entry, a stream is built over that entry, and the storage lists
 * it for its own lifetime.
 */
#include "storage/cfb/StorageT.h"

namespace POLE {

template <typename T>
StorageT<T>::StorageT(const std::wstring& path, std::ios_base::openmode mode, bool create, bool update)
    : m_io(std::make_unique<StorageIOT<T>>(path, mode, create, update))
{
}

// The file is closed first, and the listed streams are then deleted whatever their counts. They
// hold a raw pointer to the file object, so no stream may be used after this.
template <typename T>
StorageT<T>::~StorageT()
{
    m_io.reset();
    for (Stream* stream : m_streams)
        delete stream;
}

template <typename T>
Stream* StorageT<T>::stream(const std::wstring& path, bool reuse)
{
    if (path.empty() || !m_io)
        return nullptr;
    DirEntryT<T>* entry = m_io->entry(path, false);
    if (entry == nullptr)
        return nullptr;
    // The name alone could be a stream of the same name in another storage.
    if (reuse)
        for (Stream* listed : m_streams)
            if (listed->path() == path && listed->entry() == entry)
                return listed;
    // The reference added here stands for the list. A reused stream is returned without a new one,
    // so holders add and release their own.
    auto* created = new Stream(std::make_unique<StreamImplT<T>>(m_io.get(), entry));
    created->InternalAddRef();
    m_streams.push_back(created);
    return created;
}

template <typename T>
bool StorageT<T>::truncate(DirEntryT<T>* entry)
{
    // stage() also does the checking: it answers null for a file not being written and for an
    // entry that is no stream.
    std::vector<unsigned char>* bytes = m_io ? m_io->stage(entry) : nullptr;
    if (bytes == nullptr)
        return false;
    bytes->clear();
    entry->set_size(0);
    m_io->mark_modified();
    return true;
}

template <typename T>
void StorageT<T>::InternalRelease()
{
    if (m_refCount == 0)
        return;
    if (--m_refCount == 0)
        delete this;
}

template class StorageT<void>;

}  // namespace POLE
