// The sign catalogue of an import's sheet, changed through the sign-manager handler of
// the importer's editing controller, as an edit changes it: groups of text or icon
// signs, text signs, signs that show a picture file. Every name and text a sign or group
// takes from a foreign file is kept without its control characters: a topic shows them
// as plain text, which holds none.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/KwzTypes.h"

class IPlvMarker;
class IPlvSignGroup;
class IPlvSignItem;
class IPlvSignManagerHandler;

class CImportSigns {
public:
    explicit CImportSigns(IPlvMarker* marker);

    // The name as a sign or group keeps it: its characters from 32 up. Null gives "".
    static std::wstring PlainName(const wchar_t* name);

    // The group that has the GUID or holds a sign of it; null when none (nothing is made).
    IPlvSignGroup* FindGroup(const _GUID& guid);
    // The sign of the GUID in any group; null when none.
    IPlvSignItem* FindItem(const _GUID& guid);
    // Whether the sheet has the sign.
    bool HasSign(const _GUID& guid) { return FindItem(guid) != nullptr; }

    // A new group, with a GUID of its own, of the type (PLVSIGN_TYPE_TEXT or
    // PLVSIGN_TYPE_ICON) and name. Null when the handler refuses it.
    IPlvSignGroup* InsertGroup(uint32_t type, const wchar_t* name);
    // A new text sign of the group; the null GUID makes a new one. Null when refused.
    IPlvSignItem* InsertTextSign(IPlvSignGroup* group, const wchar_t* text, const _GUID& guid = {});
    // A new icon sign of the group showing the picture file; null when the file cannot
    // be taken into the book's data or the sign is refused.
    IPlvSignItem* InsertPictureSign(IPlvSignGroup* group, const wchar_t* path, const wchar_t* keyword,
                                    const _GUID& guid = {});
    // Renames the group; gives the sign a new keyword.
    bool SetGroupName(IPlvSignGroup* group, const wchar_t* name);
    bool SetSignKeyword(IPlvSignItem* sign, const wchar_t* keyword);

private:
    IPlvSignManagerHandler* m_handler;
};
