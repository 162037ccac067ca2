/*
 * Makes the comment item and turns its command text into display texts: the field parser splits
 * the command into comments, and the text of each is handed to the caller.
 */
#include "engine/model/soma/CPlvSomaComment.h"

#include <new>
#include <utility>

#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/field/CPlvFieldParser.h"

namespace {
constexpr uint32_t kCommentItemID = 8;
constexpr _GUID kCommentSign{0x04, 0, 0, {}};

CPlvCtrl* MakeComment(const PLVCTRLINFO*)
{
    auto* item = new (std::nothrow) CPlvSomaComment;
    return item != nullptr ? static_cast<CPlvSomaComponent*>(item) : nullptr;
}
}  // namespace

const PLVCTRLINFO* CPlvSomaComment::_ClassInfo()
{
    static const PLVCTRLINFO info = PlvMakeCtrlInfo(PLVCTRLID_COMMENT, MakeComment);
    return &info;
}

CPlvSomaComment::CPlvSomaComment() : CPlvSomaCommandField(kCommentSign, kCommentItemID) {}

CPlvSomaComment::~CPlvSomaComment() = default;

bool CPlvSomaComment::_GetDisplayTexts(std::vector<CKwzStringW>& texts, IPlvMarkerCore*)
{
    std::vector<CPlvFieldParser::COMMENT> comments;
    if (!CPlvFieldParser::_ParseComments(_GetText(), comments) || comments.empty())
        return false;
    // The texts are added behind whatever the caller's vector already holds. The parsed list is
    // local and dies here, so its strings can be moved out.
    for (CPlvFieldParser::COMMENT& comment : comments)
        texts.push_back(std::move(comment.text));
    return true;
}
