// The plain text filter ("TEXT"): imports a text file (as Unicode when it tests as
// Unicode), exports narrow text, and runs the import's or the export's option dialog. It
// is also the filter manager's last resort for a file no filter recognises.
#pragma once

#include "filters/text/CTextLibraryItem.h"

class CTextItem : public CTextLibraryItem {
public:
    CTextItem();
    // Whether the file may be read as text.
    bool Discovery(const wchar_t* path) override;
    bool ImportDirect(CPlvBook* book, const wchar_t* path, const wchar_t* options) override;
    bool Setup(uint32_t flags, const wchar_t* path, CPlvBook* book, wchar_t* options) override;
};
