// The reference-counted handle of one compound-file stream. The storage that made it
// lists it and destroys it with itself, whatever its count.
#pragma once

#include <cstdint>
#include <ios>
#include <memory>
#include <string>

#include "storage/cfb/StreamImplT.h"

namespace POLE {

template <typename T>
class StorageT;

class Stream {
public:
    explicit Stream(std::unique_ptr<StreamImplT<void>> impl) : m_impl(std::move(impl)) {}
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    // Every call answers 0, false or the empty path without an implementation.
    int64_t read(unsigned char* data, int64_t maxlen);
    int64_t write(const unsigned char* data, int64_t len);
    uint64_t seek(int64_t pos, std::ios_base::seekdir direction, std::ios_base::openmode mode);
    uint64_t size() const;
    bool resize(long length, char fill);
    const std::wstring& path() const;
    // The directory entry the stream reads, null without an implementation.
    DirEntryT<void>* entry() const;

    int64_t InternalAddRef() { return ++m_refCount; }
    // A count of 0 is left alone; reaching 0 destroys the handle.
    void InternalRelease();

private:
    friend class StorageT<void>;
    ~Stream() = default;

    std::unique_ptr<StreamImplT<void>> m_impl;
    int64_t m_refCount = 0;
};

}  // namespace POLE
