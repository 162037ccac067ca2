/*
 * Maps the element names and field type names of the XML form to control characters and ids
 * through two constant tables. Both element lookups go through FindPmlCtrl, while the field names
 * are searched by id or by name. Names must match exactly, case included, and a search ends at the
 * first row that fits.
 */
#include "engine/text/ctrl/PlvPmlNames.h"

#include <cwchar>

#include "engine/text/ctrl/PlvCtrlKinds.h"

namespace {

struct PmlCtrl {
    const wchar_t* name;
    uint32_t ctrlCh;
    uint32_t ctrlID;
};

// "m:fieldBegin" stands for the unknown field until its "m:type" names the kind;
// "m:colDef" is written by column definitions, which older documents never hold.
constexpr PmlCtrl kPmlCtrls[] = {
    {L"m:table", PLVCTRLCH_OBJECT, PlvMakeCtrlID("tbl ")},
    {L"m:equation", PLVCTRLCH_OBJECT, PlvMakeCtrlID("eqed")},
    {L"m:fieldBegin", PLVCTRLCH_FIELD, PLVCTRLID_FIELD_UNKNOWN},
    {L"m:picture", PLVCTRLCH_OBJECT, PLVCTRLID_GENSHAPEOBJECT},
    {L"m:ole", PLVCTRLCH_OBJECT, PLVCTRLID_GENSHAPEOBJECT},
    {L"m:colDef", PLVCTRLCH_COLDEF, PLVCTRLID_COLDEF},
};

struct FieldType {
    uint32_t ctrlID;
    const wchar_t* name;
};

// The unknown field has no row, so PlvGetFieldTypeName answers null for '%unk'.
constexpr FieldType kFieldTypes[] = {
    {PLVCTRLID_FIELD_FORMULA, L"Formula"},
    {PLVCTRLID_FIELD_DATE, L"Date"},
    {PLVCTRLID_FIELD_STATICDATE, L"StaticDate"},
    {PLVCTRLID_FIELD_DOCDATE, L"BookDate"},
    {PLVCTRLID_FIELD_PATH, L"Path"},
};

// A null name and an unlisted one both give null, which each caller turns into its own value for
// no match.
const PmlCtrl* FindPmlCtrl(const wchar_t* name)
{
    if (name == nullptr)
        return nullptr;
    for (const PmlCtrl& entry : kPmlCtrls) {
        if (std::wcscmp(entry.name, name) == 0)
            return &entry;
    }
    return nullptr;
}

}  // namespace

uint32_t _GetPmlCtrlCh(const wchar_t* name)
{
    const PmlCtrl* entry = FindPmlCtrl(name);
    // 255 cannot be mistaken for a hit: the characters in the table are 2, 3 and 11.
    return entry != nullptr ? entry->ctrlCh : 255;
}

uint32_t _GetPmlCtrlID(const wchar_t* name)
{
    const PmlCtrl* entry = FindPmlCtrl(name);
    return entry != nullptr ? entry->ctrlID : 0xFFFFFFFF;
}

const wchar_t* PlvGetFieldTypeName(uint32_t ctrlID)
{
    for (const FieldType& entry : kFieldTypes) {
        if (entry.ctrlID == ctrlID)
            return entry.name;
    }
    return nullptr;
}

uint32_t PlvGetFieldTypeID(const wchar_t* name)
{
    if (name == nullptr)
        return 0;
    for (const FieldType& entry : kFieldTypes) {
        if (std::wcscmp(entry.name, name) == 0)
            return entry.ctrlID;
    }
    return 0;
}
