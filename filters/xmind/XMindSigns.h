// The signs of XMind topics: icon markers ("marker-ref", built-in signs by the resource
// names, one sign of the sheet's own for every name the import does not know), labels
// (text signs of one group per sheet) and task information (dates, duration, progress
// and an assignee as a text sign). Every sign and group is made in the sheet's own sign
// catalogue; a sign that cannot be made is named by no item.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/KwzTypes.h"

class IKWZXMLElement;
struct XMindSheet;

class XMindSigns {
public:
    explicit XMindSigns(XMindSheet& sheet) : m_sheet(sheet) {}

    // Each "marker-ref" child as an icon marker of the caret topic.
    void ReadMarkerRefs(IKWZXMLElement* refs);
    // One text marker of the caret topic naming a sign per label.
    void ReadLabels(IKWZXMLElement* labels);
    // The task information of each "content" child of each extension.
    void ReadExtensions(IKWZXMLElement* extensions);
    // The seconds since 1970 (local time) of "2012-06-29", "2012-06-29 08:30:00" or
    // "2012-06-29T08:30:00"; 0 for any other text.
    static int64_t ParseDate(const std::wstring& text);

private:
    void _ReadMarkerRef(IKWZXMLElement* ref);
    void _EnsurePrioritySign(const _GUID& sign, const std::wstring& markerID);
    _GUID _UnknownIconSign();
    _GUID _GetLabelSign(const std::wstring& text);
    _GUID _CreateTextSign(const _GUID& group, const std::wstring& text);
    void _ReadTaskInfo(IKWZXMLElement* content);

    XMindSheet& m_sheet;
};
