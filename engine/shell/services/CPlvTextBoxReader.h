// Reads the text of one text list as plain text for the item readers: the list under
// the reading controller's caret, one CR-ended line per paragraph and laid-out line,
// a heading written as a hyphen-minus and a blank in front of its remaining text.
#pragma once

#include <string>

class IPlvMarker;

class CPlvTextBoxReader {
public:
    void _SetMarkerList(IPlvMarker* marker) { m_marker = marker; }
    IPlvMarker* _GetMarkerList() const { return m_marker; }
    // Appends the text of the list under the caret; false without a controller, a caret
    // or a list there.
    bool ReadAll();
    const wchar_t* GetText() const { return m_text.c_str(); }
    void ClearText() { m_text.clear(); }

private:
    IPlvMarker* m_marker = nullptr;
    std::wstring m_text;
};
