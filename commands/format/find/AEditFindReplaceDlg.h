// The find panel's start (32805, 32813): the panel takes the filled find set, the last
// search kept by the find commands or else the defaults; executing does nothing.
#pragma once

#include "commands/core/TPlvAxon.h"

class AEditFindReplaceDlg : public TPlvAxon<AEditFindReplaceDlg> {
public:
    // The panel's defaults: both directions, topic texts searched, every other option
    // off, no strings.
    static void _WriteDefaults(CKwzParameterSet& set);

protected:
    uint32_t OnGetSetID() override;
    bool OnInitialize(CKwzParameterSet& set) override;
};
