// One FreeType library instance. FreeType lets faces of one library be used from different
// threads, but opening and closing faces must not overlap: Lock() serialises those.
#pragma once

#include <memory>
#include <mutex>

typedef struct FT_LibraryRec_* FT_Library;

class CFreeTypeLibrary {
public:
    // Null when FreeType cannot be initialised (out of memory).
    static std::shared_ptr<CFreeTypeLibrary> Create();

    CFreeTypeLibrary(const CFreeTypeLibrary&) = delete;
    CFreeTypeLibrary& operator=(const CFreeTypeLibrary&) = delete;
    ~CFreeTypeLibrary();

    FT_Library Handle() const { return m_library; }
    std::unique_lock<std::mutex> Lock() { return std::unique_lock(m_mutex); }

private:
    explicit CFreeTypeLibrary(FT_Library library) : m_library(library) {}

    FT_Library m_library;
    std::mutex m_mutex;
};
