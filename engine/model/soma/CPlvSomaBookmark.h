// The bookmark of a topic ('#so7'): a field item whose command is the bookmark's name.
// It offers no kind interface, and its control text is the component's command, not the
// name.
#pragma once

#include "engine/model/soma/CPlvSomaField.h"

class CPlvSomaBookmark : public CPlvSomaField {
public:
    static const PLVCTRLINFO* _ClassInfo();

    // The bookmark sign, item id 7.
    CPlvSomaBookmark();
    ~CPlvSomaBookmark() override;

    const PLVCTRLINFO* _GetCtrlInfo() const override { return _ClassInfo(); }
    CPlvSomaBookmark* _GetSomaBookmark() { return this; }
};
