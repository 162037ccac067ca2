/*
 * Turns a text element into a string, a base font and a map of font runs, then types them into the
 * topic's text box. Parsing touches no engine object; the applying half works through the shared
 * typing controller and depends on its caret and selection. The order there is fixed: enter the
 * text, read the format at the caret, select, delete, align, type. The entering, base format and
 * typing steps are public, so other readers can use them one by one in the same order.
 */
#include "filters/mindmanager/MindManagerImportText.h"

#include <cwchar>

#include "engine/edit/CPlvCharShapeHandler.h"
#include "engine/edit/CPlvParaShapeHandler.h"
#include "engine/edit/IPlvCharShapeHandler.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/edit/IPlvParaShapeHandler.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/IPlvRange.h"
#include "filters/library/PlvImportTyping.h"
#include "filters/mindmanager/MindManagerImport.h"
#include "filters/mindmanager/MindManagerXml.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/IKwzParameterSet.h"

namespace {

// The paragraph's alignment item.
constexpr uint32_t kParaAlignment = 0x4007;

}  // namespace

MindManagerImportText::MindManagerImportText(MindManagerImportState& shared) : m_state(shared) {}

bool MindManagerImportText::_ReadTopicText(IKWZXMLElement* element, CPlvNeuron* topic)
{
    bool plainTextAbsent = false;
    std::wstring text;
    std::vector<ParaInfo> paras;
    FontInfo base;
    return _ParseTopicText(element, plainTextAbsent, text, paras, base) &&
           _ApplyTopicText(topic, plainTextAbsent, text, paras, base);
}

// Serves the base font and the ranges alike. The flags record which attributes were present, and
// an attribute that is missing leaves the font as it came in: a range with Italic over a bold base
// ends up bold and italic.
void MindManagerImportText::_ReadFontAttributes(IKWZXMLElement* element, FontInfo& font)
{
    constexpr std::pair<const wchar_t*, uint32_t> kFlags[] = {
        {L"Bold", FontInfo::kBold},
        {L"Underline", FontInfo::kUnderline},
        {L"Italic", FontInfo::kItalic},
        {L"Strikethrough", FontInfo::kStrikeout},
    };
    // A false value takes nothing away from the font it starts from.
    for (const auto& [name, flag] : kFlags)
        if (MmAttrIsTrue(element, name))
            font.flags |= flag;
    if (const wchar_t* color = MmAttr(element, L"Color")) {
        font.flags |= FontInfo::kColor;
        font.color = MindManagerImport::_ParseColor(color);
    }
    if (const wchar_t* face = MmAttr(element, L"Name")) {
        font.flags |= FontInfo::kFace;
        font.face = face;
    }
    if (const wchar_t* size = MmAttr(element, L"Size")) {
        font.flags |= FontInfo::kSize;
        font.size = MindManagerImport::_PointsToCharHeight(size);
    }
}

bool MindManagerImportText::_ParseTopicText(IKWZXMLElement* element, bool& plainTextAbsent, std::wstring& text,
                                            std::vector<ParaInfo>& paras, FontInfo& base)
{
    // A missing PlainText and an empty one both give an empty string, but they mean different
    // things later: missing keeps the old letters, empty deletes them. The flag carries that
    // difference.
    plainTextAbsent = element->hasAttribute(L"PlainText") == 0;
    const wchar_t* plain = MmAttr(element, L"PlainText");
    text = plain != nullptr ? plain : L"";
    ParaInfo para;
    PVResourceMapper::ResourceMappingInfo info;
    if (m_state.mapper.GetParaInfo(MmAttr(element, L"TextAlignment"), info)) {
        para.flags = ParaInfo::kAlignment;
        para.alignment = static_cast<uint32_t>(info.nValue);
    }
    if (const CKwzComPtr<IKWZXMLElement> font = MmFirstBelow(element, L"ap:Font"))
        _ReadFontAttributes(font, base);
    CKwzComPtr<IKWZXMLNodeList> ranges(element->getElementsByTagName(L"ap:FontRange"));
    const int32_t count = ranges ? static_cast<int32_t>(ranges->getLength()) : 0;
    for (int32_t i = 0; i < count; ++i) {
        CKwzComPtr<IKWZXMLNode> node(ranges->item(i));
        IKWZXMLElement* range = MmAsElement(node);
        // Each run starts as a copy of the base, so it is complete by itself and replaces the base
        // format where it applies.
        FontInfo run = base;
        run.from = 0;
        run.to = -1;
        // A range without both ends is left out; the complete ones still format the text.
        if (range == nullptr || MmReadInt(range, L"From", run.from) != MmValue::kRead ||
            MmReadInt(range, L"To", run.to) != MmValue::kRead)
            continue;
        _ReadFontAttributes(range, run);
        // Keyed by the first character, so of two ranges with the same From the later one in the
        // element wins. A negative From is stored but never matches a text position.
        para.runs[run.from] = run;
    }
    paras.push_back(std::move(para));
    return true;
}

bool MindManagerImportText::_EnterText(CPlvCtrl* item)
{
    return item != nullptr && m_state.typist->_GetRange() != nullptr && m_state.typist->_MoveToList(false, item, 0);
}

// A style that is not set is passed as -1, not 0. The colour is copied in either case and hasColor
// tells whether it counts; height and face keep the defaults of PLVIMPORTFONT unless the font sets
// them.
PLVIMPORTFONT MindManagerImportText::_ImportFont(const FontInfo& font)
{
    PLVIMPORTFONT out;
    out.bold = (font.flags & FontInfo::kBold) != 0 ? 1 : -1;
    out.italic = (font.flags & FontInfo::kItalic) != 0 ? 1 : -1;
    out.underline = (font.flags & FontInfo::kUnderline) != 0 ? 1 : -1;
    out.strikeout = (font.flags & FontInfo::kStrikeout) != 0 ? 1 : -1;
    out.hasColor = (font.flags & FontInfo::kColor) != 0;
    out.color = font.color;
    if ((font.flags & FontInfo::kSize) != 0)
        out.height = font.size;
    if ((font.flags & FontInfo::kFace) != 0)
        out.face = _ResolveFontName(font.face);
    return out;
}

// Reads the format at the caret, so the caller must have entered the text first. The font is laid
// over a clone of that format, or over a new set when the handler offers none.
bool MindManagerImportText::_BaseFormat(const FontInfo& font, CKwzParameterSet& base)
{
    IPlvCharShapeHandler* shapes = m_state.typist->_GetCharShapeHandler();
    // The format the last text ended with is still the handler's candidate for what is
    // typed next, also in another text: it is not this text's format.
    if (auto* handler = dynamic_cast<CPlvCharShapeHandler*>(shapes))
        handler->_ClearShapeCandidate();
    IKwzParameterSet* atCaret = shapes != nullptr ? shapes->_GetProperties(true) : nullptr;
    if (atCaret != nullptr)
        CKwzParameterSet(atCaret, true).Clone(base);
    else
        base = KwzCreateParameterSet(PLVSET_CHAR_SHAPE);
    return PlvImportFontToSet(_ImportFont(font), base);
}

bool MindManagerImportText::_ApplyTopicText(CPlvNeuron* topic, bool plainTextAbsent, const std::wstring& text,
                                            const std::vector<ParaInfo>& paras, const FontInfo& base)
{
    if (paras.empty())
        return true;
    const ParaInfo& para = paras.front();
    CKwzParameterSet baseFormat;
    IPlvCharShapeHandler* shapes = m_state.typist->_GetCharShapeHandler();
    IPlvParaShapeHandler* paragraphs = m_state.typist->_GetParaShapeHandler();
    // The base is what the caret holds before anything is selected: with the whole text
    // selected only what all of it agrees on would be read, and nothing of an empty one.
    if (!_EnterText(topic->_GetMainSoma()) || shapes == nullptr || paragraphs == nullptr ||
        !_BaseFormat(base, baseFormat) || !m_state.typist->_GetRange()->_MoveTextCaret(1, PLV_TEXTCARET_LIST_END))
        return false;
    // The new text replaces the whole old one; without a text the old one keeps its
    // letters and takes the font.
    if (!plainTextAbsent)
        m_state.typist->_DeleteInText(false, true);
    // The alignment is set after the deletion and before the typing. If it is refused, the text is
    // still entered.
    if (para.flags & ParaInfo::kAlignment) {
        CKwzParameterSet alignment(KwzCreateParameterSet(PLVSET_PARA_SHAPE), false);
        if (!alignment.IsEmpty() && alignment.SetUInt(kParaAlignment, KWZ_PARAM_UINT8, para.alignment))
            paragraphs->_SetProperties(alignment.GetInterface());
    }
    // The old text is still selected here, so the base font goes to the whole of it. Font ranges
    // are not used in this case, since there is no new text for them to count in.
    if (plainTextAbsent)
        return shapes->_SetProperties(baseFormat.GetInterface());
    if (text.empty()) {
        m_state.typist->_GetRange()->_CancelSelection();
        return true;
    }
    return _TypeRuns(text, para, baseFormat);
}

// The To position is inclusive, while the pieces built here end before their second number. With
// six characters and a range from 1 to 2, the run opens at 1, is closed at 3 and gives the piece 1
// to 3. Ranges do not nest: with 0 to 5 and 3 to 4, the pieces are 0 to 3 and 3 to 5, and the
// first range does not resume at 5.
bool MindManagerImportText::_TypeRuns(const std::wstring& text, const ParaInfo& para, const CKwzParameterSet& base)
{
    // A run holds from its first character until a later run starts or its end has
    // passed; a run that sets nothing leaves the format in force as it is.
    std::vector<PLVIMPORTRUN> runs;
    const FontInfo* inForce = nullptr;
    // -1 means that no end is awaited, so a range whose To is -1 holds until a later run with a
    // format starts or the text ends.
    int64_t end = -1;
    size_t start = 0;
    // Ends the current piece before the given position. An empty piece or one without a run is not
    // recorded, but the start moves on, so unformatted stretches are simply gaps between the runs.
    auto close = [&](size_t at) {
        if (inForce != nullptr && at > start) {
            runs.push_back({start, at, _ImportFont(*inForce)});
        }
        start = at;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        // The keys are 32-bit, so a larger position is not looked up; the cast could otherwise hit
        // a wrong key.
        const auto found =
            i <= static_cast<size_t>(INT32_MAX) ? para.runs.find(static_cast<int32_t>(i)) : para.runs.end();
        if (found != para.runs.end()) {
            end = found->second.to;
            if (found->second.flags != 0) {
                close(i);
                inForce = &found->second;
            }
        } else if (end != -1 && static_cast<int64_t>(i) > end) {
            end = -1;
            close(i);
            inForce = nullptr;
        }
    }
    // A run still in force at the end of the text has met no closing position in the loop; without
    // this call its piece would be lost.
    close(text.size());
    return PlvImportTypeRuns(m_state.typist, text, base, runs);
}

const std::wstring& MindManagerImportText::_ResolveFontName(const std::wstring& face)
{
    return m_state.faces.Resolve(face);
}
