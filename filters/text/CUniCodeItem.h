// The Unicode text filter ("UNICODE"): imports a text file as Unicode with the options of
// its import (it has no import dialog), exports Unicode text, and runs the export's
// option dialog. Its discovery takes only files that hold Unicode text: it comes before
// the plain text filter, which takes every other text file.
#pragma once

#include "filters/text/CTextLibraryItem.h"

class CUniCodeItem : public CTextLibraryItem {
public:
    CUniCodeItem();
    bool Discovery(const wchar_t* path) override;
    bool ImportDirect(CPlvBook* book, const wchar_t* path, const wchar_t* options) override;
    bool Setup(uint32_t flags, const wchar_t* path, CPlvBook* book, wchar_t* options) override;
};
