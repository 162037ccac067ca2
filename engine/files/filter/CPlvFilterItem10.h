// The two filters of the system's own document format: documents ("QDM", ".qdm") and
// templates ("QDMT", ".qdmt"). Both read the zip package of XML parts and write it; a
// save that asks for the compound-storage form, or of a book with a document password,
// is refused before the file is touched, since that form cannot be written back here.
#pragma once

#include <cstdint>

#include "engine/files/filter/CKwzFilterItem.h"

class CPlvBook;

// The base of the engine's own filter items; it adds nothing.
class CPlvFilterItem : public CKwzFilterItem<CPlvBook> {};

class CPlvFilterItem10 : public CPlvFilterItem {
public:
    void InitInfo() override;
    // A zip package or a compound-storage book; nothing else of the file is read.
    bool Discovery(const wchar_t* path) override;
    // Through the package loader; the book's compound-storage flag is false afterwards.
    bool Import(CPlvBook* book, const wchar_t* path, const wchar_t* options) override;
    bool Export(CPlvBook* book, const wchar_t* path, const wchar_t* options) override;

protected:
    struct Keys {
        uint32_t order;
        uint32_t group;
        uint32_t type;
        const wchar_t* name;
        const char* displayKey;
        const wchar_t* extension;
    };
    void _FillInfo(const Keys& keys);
};

class CPlvFilterItem10PLVT : public CPlvFilterItem10 {
public:
    void InitInfo() override;
};

// The built-in items, built before the entry point in this order, so the registration
// list reads "QDMT", "QDM" from its head.
CPlvFilterItem10& PlvNativeFilterItem();
CPlvFilterItem10PLVT& PlvNativeTemplateFilterItem();
