#include "storage/cfb/StorageT.h"

namespace POLE {

template <typename T>
StorageT<T>::StorageT(const std::wstring& path, std::ios_base::openmode mode, bool create)
    : m_io(std::make_unique<StorageIOT<T>>(path, mode, create))
{
}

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
    if (reuse)
        for (Stream* listed : m_streams)
            if (listed->path() == path)
                return listed;
    DirEntryT<T>* entry = m_io->entry(path, false);
    if (entry == nullptr)
        return nullptr;
    auto* created = new Stream(std::make_unique<StreamImplT<T>>(m_io.get(), entry));
    created->InternalAddRef();
    m_streams.push_back(created);
    return created;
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
