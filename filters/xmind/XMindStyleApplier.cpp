/*
 * Carries XMind style properties over to the caret topic, its text and the range items. Names are
 * translated by the resource tables, and the results land in nested parameter sets: a shape holds
 * a line and a fill, and the line holds a fill of its own. Existing formats are read first and
 * written back with the style's values on top, so what the style does not name is kept.
 * ApplyTopicStyle also pushes the topic's line colour and width on the sheet's stacks for its
 * descendants, and its caller has to cut the stacks back afterwards.
 */
#include "filters/xmind/XMindStyleApplier.h"

#include "engine/edit/CPlvCharShapeHandler.h"
#include "engine/edit/CPlvParaShapeHandler.h"
#include "engine/edit/CPlvTopicInfoObserver.h"
#include "engine/edit/IPlvCharShapeHandler.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/edit/IPlvParaShapeHandler.h"
#include "engine/edit/info/CPlvTopicInfoCtx.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/text/para/CPlvParaShapeCtx.h"
#include "filters/library/PVResourceMapper.h"
#include "filters/library/PlvImportCaret.h"
#include "filters/library/PlvImportTyping.h"
#include "filters/xmind/XMindSheet.h"
#include "filters/xmind/XMindStyles.h"
#include "filters/xmind/XMindXml.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// The shape format of a control and the sets nested in it.
constexpr uint32_t kShapeLine = 0x7000;
constexpr uint32_t kShapeFill = 0x7001;
constexpr uint32_t kLineFill = 0x7000;
constexpr uint32_t kLineWidth = 0x7001;
constexpr uint32_t kLineDash = 0x7003;
constexpr uint32_t kFillKind = 0x7000;
constexpr uint32_t kFillColor = 0x7001;
// The "no colour" item of a character set.
constexpr uint32_t kCharNoColor = 0x7000;
// The shape of a topic drawn as a plain rectangle.
constexpr int32_t kRectangle = 1;
// The table value for "no shape": a branch line is then switched off, and a topic becomes a
// rectangle without line or fill.
constexpr int32_t kNoShape = -1;

// The nested set of the id, made when the parent has none.
CKwzParameterSet Nested(CKwzParameterSet& parent, uint32_t id, uint32_t kind)
{
    // Looking before creating keeps the values already read from the topic. An empty parent gives
    // an empty result, so a failure passes down the nesting and the fill helpers skip it.
    CKwzParameterSet nested;
    if (!parent.IsEmpty() && !parent.GetItemSet(id, nested))
        parent.CreateItemSet(id, kind, nested);
    return nested;
}

void SetFill(CKwzParameterSet& fill, bool on)
{
    if (!fill.IsEmpty())
        fill.SetInt(kFillKind, KWZ_PARAM_UINT8, on ? 1 : 0);
}

// A line colour text on a fill: "none" removes it, any other colour draws it.
void SetFillColor(CKwzParameterSet& fill, const std::wstring& color)
{
    // An empty text means the style does not name the colour, so the fill stays as it is, unlike
    // "none", which switches it off.
    if (fill.IsEmpty() || color.empty())
        return;
    const bool none = XMindEquals(color, L"none");
    SetFill(fill, !none);
    if (!none)
        fill.SetUInt64(kFillColor, KWZ_PARAM_UINT64, XMindStyles::ParseColor(color));
}

// The style's own value, pushed for the descendants, else the nearest ancestor's.
const std::wstring* Inherited(const std::wstring& own, std::vector<std::wstring>& stack)
{
    // With "#FF0000" on the stack, an empty own value returns that colour, while an own "#00FF00"
    // is pushed and returned. The pointer leads into the vector and holds only until the next
    // push.
    if (!own.empty()) {
        stack.push_back(own);
        return &stack.back();
    }
    return stack.empty() ? nullptr : &stack.back();
}

// These are the properties CharacterSet reads. One added there has to be added here too, or a
// style that names nothing else would be skipped.
bool HasCharacterProperty(const XMindStyle& style)
{
    for (const wchar_t* name :
         {L"fo:font-family", L"fo:font-size", L"fo:font-weight", L"fo:font-style", L"fo:text-decoration", L"fo:color"})
        if (!style.Get(name).empty())
            return true;
    return false;
}

// Everything except "center" and "right" yields 1, including an empty text.
uint32_t Alignment(const std::wstring& align)
{
    if (XMindEquals(align, L"center"))
        return 3;
    return XMindEquals(align, L"right") ? 2 : 1;
}

}  // namespace

bool XMindStyleApplier::CharacterSet(const XMindStyle& style, bool clearColor, CKwzParameterSet& set)
{
    PLVIMPORTFONT font;
    font.face = style.Get(L"fo:font-family");
    const std::wstring& size = style.Get(L"fo:font-size");
    if (!size.empty())
        font.height = XMindStyles::ParseLength(size);
    // Only "bold" and "italic" switch something on; any other word leaves the font's field as it
    // was constructed.
    if (XMindEquals(style.Get(L"fo:font-weight"), L"bold"))
        font.bold = 1;
    if (XMindEquals(style.Get(L"fo:font-style"), L"italic"))
        font.italic = 1;
    // The property may hold several words: "underline line-through" sets both.
    for (const std::wstring& word : XMindStyles::SplitText(style.Get(L"fo:text-decoration"), L' ')) {
        if (XMindEquals(word, L"underline"))
            font.underline = 1;
        if (XMindEquals(word, L"line-through"))
            font.strikeout = 1;
    }
    const std::wstring& color = style.Get(L"fo:color");
    const bool none = XMindEquals(color, L"none");
    if (!color.empty() && !none) {
        font.hasColor = true;
        font.color = XMindStyles::ParseColor(color);
    }
    // The colour "none" has an effect only if the caller asks for it with clearColor; otherwise it
    // counts as no colour named.
    if (none && clearColor && !set.SetInt(kCharNoColor, KWZ_PARAM_UINT8, 0))
        return false;
    return PlvImportFontToSet(font, set);
}

void XMindStyleApplier::ApplyTextStyle(const XMindStyle& style)
{
    IPlvMarker* marker = m_sheet.marker;
    IPlvCharShapeHandler* chars = marker->_GetCharShapeHandler();
    // A style that names no character property leaves the format as it is.
    if (chars != nullptr && HasCharacterProperty(style)) {
        CKwzParameterSet set(KwzCreateParameterSet(PLVSET_CHAR_SHAPE), false);
        IKwzParameterSet* current = chars->_GetProperties(false);
        // The current format goes in first and the style on top. Without a current format the set
        // starts empty.
        if (!set.IsEmpty() && (current == nullptr || set.Merge(CKwzParameterSet(current, true))) &&
            CharacterSet(style, true, set))
            chars->_SetProperties(set.GetInterface());
    }
    // Unlike the character format, alignment is set for every style, so one that names none gives
    // 1.
    if (IPlvParaShapeHandler* paras = marker->_GetParaShapeHandler()) {
        CKwzParameterSet set(KwzCreateParameterSet(PLVSET_PARA_SHAPE), false);
        if (!set.IsEmpty() && set.SetUInt(PLV_PSP_ALIGNTYPE, KWZ_PARAM_UINT8, Alignment(style.Get(L"fo:text-align"))))
            paras->_SetProperties(set.GetInterface());
    }
}

void XMindStyleApplier::ApplyTopicStyle(const XMindStyle& style)
{
    IPlvMarker* marker = m_sheet.marker;
    CPlvNeuron* topic = PlvImportCaretTopic(marker);
    // A topic without a style of its own under no line value keeps its look untouched.
    if (topic == nullptr || (style.properties.empty() && m_sheet.lineColors.empty() && m_sheet.lineWidths.empty()))
        return;
    CKwzParameterSet shape(KwzCreateParameterSet(PLVSET_SHAPE), false);
    CKwzParameterSet branch(KwzCreateParameterSet(PLVSET_SHAPE), false);
    CKwzParameterSet props(KwzCreateParameterSet(PLVSET_TOPIC), false);
    if (shape.IsEmpty() || branch.IsEmpty() || props.IsEmpty())
        return;
    // The last argument selects the part: -1 is the topic's own shape, 1 its branch line. The
    // write-back below uses the same numbers.
    marker->_GetSomaShape(topic, shape.GetInterface(), -1);
    marker->_GetSomaShape(topic, branch.GetInterface(), 1);
    CKwzParameterSet line = Nested(shape, kShapeLine, PLVSET_LINE);
    CKwzParameterSet lineFill = Nested(line, kLineFill, PLVSET_FILL);
    CKwzParameterSet fill = Nested(shape, kShapeFill, PLVSET_FILL);
    CKwzParameterSet branchLine = Nested(branch, kShapeLine, PLVSET_LINE);
    CKwzParameterSet branchFill = Nested(branchLine, kLineFill, PLVSET_FILL);
    const PVResourceMapper& mapper = *m_sheet.shared->mapper;
    PVResourceMapper::ResourceMappingInfo row;
    const std::wstring& lineClass = style.Get(L"line-class");
    if (!lineClass.empty() && mapper.GetBranchShapeInfo(lineClass.c_str(), row)) {
        // A class the table does not know leaves the branch as it is; a known one either hides the
        // line or sets its catalogue number.
        if (row.nValue == kNoShape)
            SetFill(branchFill, false);
        else
            props.SetInt(PLVTOPIC_ITEM_FIBER_CATALOG, KWZ_PARAM_UINT8, row.nValue);
    }
    const std::wstring& shapeClass = style.Get(L"shape-class");
    if (!shapeClass.empty() && mapper.GetTopicShapeInfo(shapeClass.c_str(), row)) {
        props.SetUInt(PLVTOPIC_ITEM_CATALOG, KWZ_PARAM_ULONG,
                      static_cast<uint32_t>(row.nValue == kNoShape ? kRectangle : row.nValue));
        if (row.nValue == kNoShape)
            SetFill(lineFill, false);
        // A table value of 0 loses only the fill and keeps its line; "no shape" loses both.
        if (row.nValue == kNoShape || row.nValue == 0)
            SetFill(fill, false);
    }
    // Colours come after the classes, so a colour the style names switches a fill on again that
    // its class had switched off.
    SetFillColor(fill, style.Get(L"svg:fill"));
    // The branch takes only the topic's own colour, while the topic's line below also takes an
    // ancestor's.
    SetFillColor(branchFill, style.Get(L"line-color"));
    if (const std::wstring* color = Inherited(style.Get(L"line-color"), m_sheet.lineColors))
        SetFillColor(lineFill, *color);
    if (const std::wstring* width = Inherited(style.Get(L"line-width"), m_sheet.lineWidths))
        line.SetInt(kLineWidth, KWZ_PARAM_INT32, XMindStyles::ParseLength(*width));
    // Nested() may have created empty sets, so the counts tell whether there is anything to write.
    if (lineFill.GetItemCount() > 0 || fill.GetItemCount() > 0 || line.ItemExist(kLineWidth))
        marker->_ChangeSomaShape(0, topic, shape.GetInterface(), -1);
    if (branchFill.GetItemCount() > 0)
        marker->_ChangeSomaShape(0, topic, branch.GetInterface(), 1);
    // This set started empty and was not read from the topic, so it holds nothing but the
    // catalogue numbers chosen above.
    if (props.GetItemCount() > 0)
        marker->_SetCtrlProperty(false, topic, props.GetInterface());
}

// Sets colour, width and dash from the item's own style alone; the inheritance stacks are neither
// read nor changed. A null item is accepted, since the range code passes on whatever item it finds
// at the caret.
void XMindStyleApplier::ApplyLineStyle(CPlvCtrl* item, const XMindStyle& style)
{
    IPlvMarker* marker = m_sheet.marker;
    CKwzParameterSet shape(KwzCreateParameterSet(PLVSET_SHAPE), false);
    if (item == nullptr || shape.IsEmpty() || !marker->_GetSomaShape(item, shape.GetInterface(), -1))
        return;
    CKwzParameterSet line = Nested(shape, kShapeLine, PLVSET_LINE);
    CKwzParameterSet lineFill = Nested(line, kLineFill, PLVSET_FILL);
    SetFillColor(lineFill, style.Get(L"line-color"));
    const std::wstring& width = style.Get(L"line-width");
    if (!width.empty())
        line.SetInt(kLineWidth, KWZ_PARAM_INT32, XMindStyles::ParseLength(width));
    PVResourceMapper::ResourceMappingInfo row;
    const std::wstring& pattern = style.Get(L"line-pattern");
    // An unknown pattern keeps the dash that was read from the item.
    if (!pattern.empty() && m_sheet.shared->mapper->GetLineDashStyleInfo(pattern.c_str(), row))
        line.SetInt(kLineDash, KWZ_PARAM_UINT8, row.nValue);
    marker->_ChangeSomaShape(0, item, shape.GetInterface(), -1);
}
