// The comment of a topic ('#so8'): a field item whose command is a comment list, each
// comment with its author, date and text.
#pragma once

#include <vector>

#include "engine/model/soma/CPlvSomaCommandField.h"
#include "engine/model/soma/IPlvSomaComment.h"

class CPlvSomaComment : public CPlvSomaCommandField<IPlvSomaComment> {
public:
    static const PLVCTRLINFO* _ClassInfo();

    // The comment sign, item id 8.
    CPlvSomaComment();
    ~CPlvSomaComment() override;

    const PLVCTRLINFO* _GetCtrlInfo() const override { return _ClassInfo(); }
    // The text of every comment in list order; false, nothing added, when the list does
    // not parse or holds no comment.
    bool _GetDisplayTexts(std::vector<CKwzStringW>& texts, IPlvMarkerCore* marker) override;
    CPlvSomaComment* _GetSomaComment() { return this; }
};
