/*
 * Computes the text of a path field from the file path of the book that holds the sheet. The
 * mode's top four bits choose between computing, asking for the previous format and doing nothing;
 * a flag in the same word selects the template placeholder. PlvFormatFieldPath does the
 * formatting.
 */
#include "engine/text/field/CPlvFieldPath.h"

#include "engine/book/IPlvBook.h"
#include "engine/model/nerve/CPlvRootNerveCtx.h"
#include "engine/model/nerve/IPlvSheetMap.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/field/PlvFieldCode.h"

namespace {
CPlvCtrl* MakeFieldPath(const PLVCTRLINFO*)
{
    return new CPlvFieldPath();
}
}  // namespace

const PLVCTRLINFO CPlvFieldPath::s_ctrlInfo = PlvMakeCtrlInfo(PLVCTRLID_FIELD_PATH, MakeFieldPath);

uint32_t CPlvFieldPath::_Evaluate(CPlvRootNerveCtx* ctx, uint32_t mode, uint32_t, CKwzStringW& out)
{
    switch (mode >> 28) {
        case PLVFIELD_MODE_INSERTED:
        case PLVFIELD_MODE_UPDATE:
        case PLVFIELD_MODE_REFRESH:
        case PLVFIELD_MODE_REFRESH2: break;
        case PLVFIELD_MODE_REFORMAT: return PLVFIELD_RESULT_PREVFORMAT;
        default: return 0;
    }
    // Tested before the code and the book are looked at, so neither affects a placeholder.
    if (mode & PLVFIELD_MODE_TEMPLATE) {
        _LoadResultText("ENGINE_IDS_FILE_PATH", out);
        return PLVFIELD_STYLE_BLUE | PLVFIELD_RESULT_TEXT;
    }
    const wchar_t* code = _GetText();
    const wchar_t* format = code != nullptr && code[0] != L'\0' ? code : L"$F";
    // A missing context, sheet or book ends in an empty path.
    IPlvSheetMap* sheet = ctx != nullptr ? ctx->_GetSheet() : nullptr;
    IPlvBook* book = sheet != nullptr ? sheet->GetBook() : nullptr;
    PlvFormatFieldPath(out, format, book != nullptr ? book->GetPathName() : L"");
    return PLVFIELD_RESULT_TEXT;
}
