/*
 * Reads and writes the properties page through the book's summary object, which fills the caller's
 * set or takes its values. The object is looked up again for each call and not kept between
 * initialization and execution.
 */
#include "commands/format/document/ADocPropertiesPageDlg.h"

#include "engine/book/IPlvBook.h"
#include "engine/book/IPlvDocSummaryInfo.h"
#include "engine/edit/IPlvMarker.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"

// Goes from marker to book to summary and gives null at the first missing link, so callers have
// one pointer to test.
IPlvDocSummaryInfo* ADocPropertiesPageDlg::_GetSummary() const
{
    IPlvMarker* marker = PlvAsMarker(_GetMarker());
    IPlvBook* book = marker != nullptr ? marker->_GetBook() : nullptr;
    return book != nullptr ? book->GetDocSummaryInfo() : nullptr;
}

uint32_t ADocPropertiesPageDlg::OnGetSetID()
{
    return PLVSET_DOC_SUMMARY;
}

bool ADocPropertiesPageDlg::OnInitialize(CKwzParameterSet& set)
{
    IPlvDocSummaryInfo* summary = _GetSummary();
    return summary != nullptr && !set.IsEmpty() && summary->GetParameterSet(set.GetInterface());
}

bool ADocPropertiesPageDlg::OnExecute(CKwzParameterSet& set)
{
    IPlvDocSummaryInfo* summary = _GetSummary();
    return summary != nullptr && !set.IsEmpty() && summary->SetParameterSet(set.GetInterface());
}
