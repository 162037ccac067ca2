// The document summary (title, subject, author, e-mail, company, category, keywords,
// comments) read into the properties page and written back to the book.
#pragma once

#include "commands/core/TPlvAxon.h"

class IPlvDocSummaryInfo;

class ADocPropertiesPageDlg : public TPlvAxon<ADocPropertiesPageDlg> {
protected:
    uint32_t OnGetSetID() override;
    bool OnInitialize(CKwzParameterSet& set) override;
    bool OnExecute(CKwzParameterSet& set) override;

private:
    IPlvDocSummaryInfo* _GetSummary() const;
};
