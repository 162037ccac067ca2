// The engine's filter manager as a book uses it: which filter reads a file, and the
// import and export of a whole book through a filter.
#pragma once

#include "foundation/KwzSlot.h"

class IPlvBook;

class IPlvFilterManager {
public:
    // Writes the id of the filter that reads the file into filterID (32 characters);
    // false when no filter knows the file.
    virtual bool GetFileType(const wchar_t* path, wchar_t* filterID) = 0;
    // Reads the file into the book with the filter and the option text; undo recording
    // is suspended on the book's sheets meanwhile.
    virtual bool Import(IPlvBook* book, const wchar_t* path, const wchar_t* filterID, const wchar_t* options) = 0;
    virtual bool Export(IPlvBook* book, const wchar_t* path, const wchar_t* filterID, const wchar_t* options) = 0;

protected:
    virtual ~IPlvFilterManager() = default;
};

// The making and the end of the engine's filter manager: the document files install
// them, the engine makes its manager when it is built and ends it (library filters
// given back first) when it is taken down.
struct PLVFILTERMANAGERPROCS {
    IPlvFilterManager* (*make)() = nullptr;
    void (*destroy)(IPlvFilterManager* manager) = nullptr;
};
struct PlvFilterManagerProcs : KwzSlot<PLVFILTERMANAGERPROCS, PlvFilterManagerProcs> {};
