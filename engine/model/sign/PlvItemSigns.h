// What the items that show signs (icon markers, text markers, resources) reach through
// their topic: the sheet of the topic's map, its sign catalogue, the sign manager
// handler of its editing controller (or of one made for a copy) and its show/hide word;
// and the one-paragraph text that text markers and resources compose.
#pragma once

#include <cstdint>
#include <string>

class CPlvNerve;
class IPlvSheetMap;
class CPlvSoma;
class CPlvSomaTextList;
class IPlvMarkerCore;
class IPlvSignManager;
class IPlvSignManagerHandler;

// The sheet that owns the root of the branch container; null when there is none.
IPlvSheetMap* PlvSheetOfNerve(CPlvNerve* nerve);
// The sheet of the item's topic's map; null for an item without a topic or branch.
IPlvSheetMap* PlvSheetOfItem(const CPlvSoma& item);
IPlvSignManager* PlvSignsOf(IPlvSheetMap* sheet);
// The sign catalogue of the sheet the editing controller edits; null without one.
IPlvSignManager* PlvSignsOfMarker(IPlvMarkerCore* marker);
// The sign manager handler of the sheet's editing controller; null without one.
IPlvSignManagerHandler* PlvSignHandlerOf(IPlvSheetMap* sheet);

// The sign manager handler through which a copy adds signs to a sheet: that of the
// sheet's editing controller or, when the sheet has none, of a controller the engine
// makes for the sheet, held while this object lives. Null when none can be had.
class CPlvSheetSignHandler {
public:
    explicit CPlvSheetSignHandler(IPlvSheetMap* sheet);
    ~CPlvSheetSignHandler();
    CPlvSheetSignHandler(const CPlvSheetSignHandler&) = delete;
    CPlvSheetSignHandler& operator=(const CPlvSheetSignHandler&) = delete;

    IPlvSignManagerHandler* _Get() const { return m_handler; }

private:
    IPlvMarkerCore* m_made = nullptr;
    IPlvSignManagerHandler* m_handler = nullptr;
};

// The show/hide word of the item's sheet; 0 without one.
uint32_t PlvShowHideOf(const CPlvSoma& item);

// The text becomes the whole text of the list's head paragraph: every character but
// the paragraph's end mark is deleted, then the text is inserted without its control
// characters but the line breaks, which a paragraph never takes from plain text. False
// without a head paragraph or when the characters cannot be inserted (the paragraph is
// left empty).
bool PlvSetHeadText(CPlvSomaTextList& list, const std::wstring& text);
