// The paragraph walk of the text sort: the paragraphs of a controller's one text
// selection, piece by piece, through the controller's text scan.
#pragma once

#include <cstdint>

#include "engine/text/list/CPlvListPos.h"

class CPlvMarker;
class CPlvRange;
class IPlvScan;

class CPlvSortScan {
public:
    // Saves the controller's text selection bounds (with save set or mode 1) when the
    // controller holds exactly one text selection.
    CPlvSortScan(CPlvMarker* controller, int32_t mode, bool save);
    virtual ~CPlvSortScan() = default;
    CPlvSortScan(const CPlvSortScan&) = delete;
    CPlvSortScan& operator=(const CPlvSortScan&) = delete;

    CPlvRange* _GetRange() const;
    IPlvScan* _GetScan() const;

    // Starts the scan over the saved selection, entering no controls; false without
    // saved bounds or when the scan cannot start there.
    bool _Begin();
    // The next paragraph piece of the selection: its first cell, its length without a
    // final paragraph end, and its place. False (length 0) past the selection's end.
    bool _NextPara(const wchar_t** text, uint32_t* length, tagPLVTEXTPOS* pos);
    // The paragraphs from the selection begin's to the selection end's, one less when
    // the end's paragraph is empty; the text from the begin to the end is selected again.
    // False without saved bounds.
    bool _CountParas(uint32_t* count);

private:
    CPlvMarker* m_controller;
    bool m_saved = false;
    tagPLVTEXTPOS m_begin;
    tagPLVTEXTPOS m_end;
};
