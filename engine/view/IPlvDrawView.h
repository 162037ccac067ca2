// What drawing a map asks of the view it draws for: whether the view renders for saving
// (where no editing marks belong), the text selection it shows and which part of the
// map it shows.
#pragma once

#include <cstdint>

#include "foundation/CKwzRect.h"

class CPlvNeuron;
struct PLVTEXTSEL;

class IPlvDrawView {
public:
    // Painting into an image or document file rather than onto the screen.
    virtual bool _IsSavePreviewMode() = 0;
    // The selection mode of the view's range: the kind in the low four bits (1 text).
    virtual uint32_t _GetSelectionMode() = 0;
    // Selections of the view's range; 0 without selection.
    virtual int32_t _GetSelCount() = 0;
    // Text selection index of the range; false when there is none.
    virtual bool _GetTextSel(int32_t index, PLVTEXTSEL& sel) = 0;
    // Whether a rectangle of the map meets the part the view shows.
    virtual bool _IsRectVisible(const tagRECT& rect) = 0;
    // The topic's index among the topics selected in the view's range (0 the first,
    // which has the focus); -1 when it is not selected.
    virtual int32_t _FindSelectedNeuron(const CPlvNeuron* topic) = 0;

protected:
    virtual ~IPlvDrawView() = default;
};
