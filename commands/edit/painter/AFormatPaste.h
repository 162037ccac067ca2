// The format painter's paste (32833): the kept format applied to the controller's
// selection. The format painter mode runs it at every click; a format kept for one
// application ends the mode and is forgotten when the run is done.
#pragma once

#include "commands/core/TPlvAxon.h"

class AFormatPaste : public TPlvAxon<AFormatPaste> {
protected:
    bool OnBind() override;
    uint32_t OnGetSetID() override;
    // The kept format merged into the run's set; false when none is kept.
    bool OnInitialize(CKwzParameterSet& set) override;
    bool OnExecute(CKwzParameterSet& set) override;
    // After a single-use application: the view's mode ends and the format is forgotten.
    void OnFinish() override;

private:
    bool m_singleUse = false;
};
