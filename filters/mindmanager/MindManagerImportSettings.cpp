/*
 * Turns the child elements of a topic into parameter sets that are applied to the topic elsewhere.
 * _ReadTopicSettings sends each child to its readers, which look up names in the shared mapper or
 * convert lengths, then write through _WriteProperty, _WriteLength or _Format. The changed flags
 * in TopicSets record which sets were touched. What later topics may need goes into
 * InheritedBranchStyle and into the shared noConnectionTopics, and _ApplyInheritedLineStyle uses
 * both to paint outline and branch line. A parent's connection style therefore has to be read
 * before that function runs for its children.
 */
#include "filters/mindmanager/MindManagerImportSettings.h"

#include <algorithm>
#include <array>
#include <cwchar>
#include <optional>

#include "engine/book/IPlvBinDataManager.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/edit/info/CPlvTopicInfoCtx.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/shell/PlvEngineLocator.h"
#include "engine/styles/masters/CPlvMasterNeuronShape.h"
#include "engine/text/numbering/CPlvNumberingShape.h"
#include "filters/library/CFilterTempFile.h"
#include "filters/mindmanager/MindManagerImport.h"
#include "filters/mindmanager/MindManagerShapeSets.h"
#include "filters/mindmanager/MindManagerXml.h"
#include "foundation/KwzStrUtil.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/IKwzParameterSet.h"

namespace {

using namespace MmShapeSets;

// The mapper's value for "no shape" or "no line". It is a successful lookup, unlike a name the
// mapper does not know.
constexpr int32_t kNone = -1;
// Creation kinds whose offsets and callout shapes count.
constexpr uint32_t kFloating = 2;
constexpr uint32_t kCallout = 3;
// The range from 3 to 5 takes in kRelationshipCallout (4) and kBoundaryLabel (5) of the shared
// state.
constexpr uint32_t kLinkedCalloutLast = 5;

// Items of the numbering set.
constexpr uint32_t kNumberingFormat = 0x4050;
// The level index, 0 to 4, is added to this item and to kNumberingFormat, so each of them stands
// for a run of five items.
constexpr uint32_t kNumberingStyle = 0x405A;
constexpr size_t kNumberingLevels = 5;

// The separators of the levels: "*" closes a level without one, any other character
// is its separator ("_" a blank) and the "*" after it is passed over.
std::array<std::optional<wchar_t>, kNumberingLevels> Separators(const wchar_t* text)
{
    // Levels the text does not reach stay empty. For ".*_**" the result is a dot, a blank and
    // three empty levels: the third is closed by its own "*", the last two are never reached.
    std::array<std::optional<wchar_t>, kNumberingLevels> out;
    size_t level = 0;
    for (const wchar_t* p = text; *p != L'\0' && level < kNumberingLevels; ++p, ++level) {
        if (*p == L'*')
            continue;
        out[level] = *p == L'_' ? L' ' : *p;
        // A separator may end the text without its "*". Stepping on would then carry the loop's
        // own increment past the terminator.
        if (p[1] == L'\0')
            break;
        ++p;
    }
    return out;
}

// Five style letters joined by "*".
bool IsNumberingText(const wchar_t* text)
{
    // Five letters and four "*" make nine characters, with the "*" at 1, 3, 5 and 7. The letters
    // themselves are not checked, and anything after the ninth character is ignored.
    if (text == nullptr || std::wcslen(text) < 2 * kNumberingLevels - 1)
        return false;
    for (size_t i = 1; i < 2 * kNumberingLevels - 1; i += 2)
        if (text[i] != L'*')
            return false;
    return true;
}

}  // namespace

MindManagerImportSettings::MindManagerImportSettings(MindManagerImportState& shared) : m_state(shared) {}

// The children are taken in document order, so where two of them write the same item the later one
// wins. The readers' answers are dropped here: one that fails does not keep its neighbours from
// being read.
void MindManagerImportSettings::_ReadTopicSettings(IKWZXMLElement* element, TopicSets& sets,
                                                   InheritedBranchStyle& style)
{
    MmEachChildElement(element, [&](IKWZXMLElement* child) {
        if (MmTagIs(child, L"ap:TopicViewGroup")) {
            _ReadCollapsed(child, sets);
        } else if (MmTagIs(child, L"ap:SubTopicsShape")) {
            _ReadDistanceFromParent(child, sets);
            _ReadDistanceBetweenSiblings(child, sets);
            _ReadSubTopicsGrowth(child, sets);
            _ReadConnectionStyle(child, sets, style);
            _ReadConnectionPoint(child, sets);
        } else if (MmTagIs(child, L"ap:SubTopicShape")) {
            _ReadSubTopicShape(child, sets, style);
            _ReadMargins(child, sets);
        } else if (MmTagIs(child, L"ap:TopicLayout")) {
            _ReadTopicLayout(child, sets);
        } else if (MmTagIs(child, L"ap:Color")) {
            _ReadColors(child, sets, style);
        } else if (MmTagIs(child, L"ap:Offset")) {
            _ReadOffset(child, sets);
        } else if (MmTagIs(child, L"ap:CalloutFloatingTopicShape")) {
            _ReadCalloutShape(child, sets);
        } else if (MmTagIs(child, L"cor:Custom")) {
            _ReadNumbering(child, sets);
        }
        return true;
    });
}

// The flag is raised before the write, so the set counts as changed even when the write fails.
bool MindManagerImportSettings::_WriteProperty(TopicSets& sets, uint32_t item, uint16_t type, int64_t value)
{
    sets.propertiesChanged = true;
    return sets.properties.SetInt64(item, type, value);
}

// An absent attribute is a success that leaves the item as it was, while an unreadable one fails
// without writing. Only a value that was read is converted from millimetres and marks the set as
// changed.
bool MindManagerImportSettings::_WriteLength(IKWZXMLElement* element, const wchar_t* name, uint32_t item, uint16_t type,
                                             TopicSets& sets)
{
    double millimetres = 0;
    switch (MmReadDouble(element, name, millimetres)) {
        case MmValue::kAbsent: return true;
        case MmValue::kBad: return false;
        case MmValue::kRead: break;
    }
    return _WriteProperty(sets, item, type, MindManagerImport::_MillimetresToUnits(millimetres));
}

// The set is filled once and kept in the topic's sets, so a fill written by one reader is still
// there when another writes the line. The pointer refers into the given sets and is valid no
// longer than they are.
CKwzParameterSet* MindManagerImportSettings::_Format(TopicSets& sets, bool branch)
{
    CKwzParameterSet& format = branch ? sets.branch : sets.shape;
    if (!format.IsEmpty())
        return &format;
    format = KwzCreateParameterSet(PLVSET_SHAPE);
    if (format.IsEmpty())
        return nullptr;
    // A topic drawn by its master's shape has none of its own: the readers' parts then
    // make one that holds only what they write.
    m_state.marker->_GetSomaShape(sets.topic, format.GetInterface(),
                                  branch ? PLVNEURON_SHAPE_FIBER : PLVNEURON_SHAPE_TOPIC);
    return &format;
}

// Takes the result of _Format directly, so null is a plain failure. The colour is written only for
// a painted line with a known colour; with kNoColor the format keeps the colour it already has.
bool MindManagerImportSettings::_WriteLinePaint(CKwzParameterSet* format, bool painted, uint64_t color)
{
    CKwzParameterSet paint;
    if (format == nullptr || !LinePaint(*format, paint) ||
        !paint.SetUInt(kPaintKind, KWZ_PARAM_UINT8, painted ? kKindSolid : kKindNone))
        return false;
    return !painted || color == InheritedBranchStyle::kNoColor || paint.SetUInt64(kPaintColor, KWZ_PARAM_UINT64, color);
}

// Only a true value is written. An absent or false one succeeds and leaves the property alone.
bool MindManagerImportSettings::_ReadCollapsed(IKWZXMLElement* element, TopicSets& sets)
{
    const CKwzComPtr<IKWZXMLElement> collapsed = MmFirstBelow(element, L"ap:Collapsed");
    return !MmAttrIsTrue(collapsed, L"Collapsed") || _WriteProperty(sets, PLVTOPIC_ITEM_COLLAPSED, KWZ_PARAM_UINT8, 1);
}

bool MindManagerImportSettings::_ReadDistanceFromParent(IKWZXMLElement* element, TopicSets& sets)
{
    return _WriteLength(element, L"DistanceFromParent", PLVTOPIC_ITEM_SPACING_PARENT, KWZ_PARAM_ULONG, sets);
}

bool MindManagerImportSettings::_ReadDistanceBetweenSiblings(IKWZXMLElement* element, TopicSets& sets)
{
    return _WriteLength(element, L"DistanceBetweenSiblings", PLVTOPIC_ITEM_SPACING_SIBLINGS, KWZ_PARAM_ULONG, sets);
}

// The mapping is looked up by three attributes together, since growth, alignment and direction
// make up a single property value. A combination the mapper does not know is left out and still
// counts as success.
bool MindManagerImportSettings::_ReadSubTopicsGrowth(IKWZXMLElement* element, TopicSets& sets)
{
    const wchar_t* growth = MmAttr(element, L"SubTopicsGrowth");
    if (growth == nullptr)
        return true;
    // The vertical forms stand in for the plain ones where both are given.
    auto part = [element](const wchar_t* plain, const wchar_t* vertical) {
        // The choice is made for each part by itself: a vertical alignment can be joined with a
        // plain direction.
        const wchar_t* text = MmAttr(element, vertical);
        if (text == nullptr)
            text = MmAttr(element, plain);
        return L"/" + std::wstring(text != nullptr ? text : L"");
    };
    // With growth "G", alignment "A" and direction "D" the key is "G/A/D". A missing alignment
    // leaves its place empty, "G//D", so the direction stays in third position.
    const std::wstring key = growth + part(L"SubTopicsAlignment", L"SubTopicsVerticalAlignment") +
                             part(L"SubTopicsGrowthDirection", L"SubTopicsVerticalGrowthDirection");
    PVResourceMapper::ResourceMappingInfo info;
    // The word holds the family in its high byte: it takes more than a byte.
    return !m_state.mapper.GetGrowDirectionType(key.c_str(), info) ||
           _WriteProperty(sets, PLVTOPIC_ITEM_GROWTH_DIR, KWZ_PARAM_ULONG, info.nValue);
}

bool MindManagerImportSettings::_ReadConnectionStyle(IKWZXMLElement* element, TopicSets& sets,
                                                     InheritedBranchStyle& style)
{
    bool answer = true;
    // The vertical form is tried second, so its catalog replaces the plain one where both map to a
    // shape.
    for (const wchar_t* name : {L"SubTopicsConnectionStyle", L"VerticalSubTopicsConnectionStyle"}) {
        PVResourceMapper::ResourceMappingInfo info;
        if (!m_state.mapper.GetBranchShapeInfo(MmAttr(element, name), info))
            continue;
        if (info.nValue != kNone) {
            answer = _WriteProperty(sets, PLVTOPIC_ITEM_FIBER_CATALOG, KWZ_PARAM_UINT8, info.nValue);
            continue;
        }
        // The topic itself gets no catalog here. Its children find it in noConnectionTopics when
        // _ApplyInheritedLineStyle asks whether their parent draws lines.
        style.keepLineDefaults = false;
        // Only the plain form takes the lines of the sub-topics away.
        if (std::wcscmp(name, L"SubTopicsConnectionStyle") == 0)
            m_state.noConnectionTopics.insert(sets.topic);
    }
    return answer;
}

bool MindManagerImportSettings::_ReadConnectionPoint(IKWZXMLElement* element, TopicSets& sets)
{
    bool answer = true;
    // The tree form comes second and overrides the plain point where both are known.
    for (const wchar_t* name : {L"SubTopicsConnectionPoint", L"SubTopicsTreeConnectionPoint"}) {
        PVResourceMapper::ResourceMappingInfo info;
        if (m_state.mapper.GetConnectionPointInfo(MmAttr(element, name), info))
            answer = _WriteProperty(sets, PLVTOPIC_ITEM_FIBER_ANCHOR, KWZ_PARAM_UINT8, info.nValue);
    }
    return answer;
}

// Three outcomes are possible: a mapped catalog shape, "none", which is only noted in the style,
// or a picture. Other unmapped names are passed over as success.
bool MindManagerImportSettings::_ReadSubTopicShape(IKWZXMLElement* element, TopicSets& sets,
                                                   InheritedBranchStyle& style)
{
    const wchar_t* shape = MmAttr(element, L"SubTopicShape");
    PVResourceMapper::ResourceMappingInfo info;
    if (shape == nullptr)
        return true;
    if (!m_state.mapper.GetTopicShapeInfo(shape, info))
        return CommonMain::Util::StringUtil::Ustricmp(shape, L"urn:mindjet:Image") != 0 ||
               _ReadImageShape(element, sets);
    // No catalog is written for "none". The flag makes _ApplyInheritedLineStyle switch the outline
    // off instead.
    if (info.nValue == kNone) {
        style.subTopicShapeNone = true;
        style.keepLineDefaults = false;
        return true;
    }
    if (!_WriteProperty(sets, PLVTOPIC_ITEM_CATALOG, KWZ_PARAM_ULONG, info.nValue))
        return false;
    if (std::wcscmp(shape, L"urn:mindjet:Circle") != 0)
        return true;
    // A circle is as high as it is wide: the larger of a size given before it wins.
    const uint32_t width =
        sets.properties.ItemExist(PLVTOPIC_ITEM_WIDTH) ? sets.properties.GetUInt(PLVTOPIC_ITEM_WIDTH) : 0;
    // A size not given counts as 0. Width 3000 without a height writes height 3000; with neither
    // given both are 0 and nothing is written.
    const uint32_t height =
        sets.properties.ItemExist(PLVTOPIC_ITEM_HEIGHT) ? sets.properties.GetUInt(PLVTOPIC_ITEM_HEIGHT) : 0;
    if (width == height)
        return true;
    return _WriteProperty(sets, width > height ? PLVTOPIC_ITEM_HEIGHT : PLVTOPIC_ITEM_WIDTH, KWZ_PARAM_ULONG,
                          std::max(width, height));
}

// Fills the shape with a picture from the package and takes its outline away. Steps that can fail
// without leaving a trace come first, and the binary data is made only once all nested sets are at
// hand.
bool MindManagerImportSettings::_ReadImageShape(IKWZXMLElement* element, TopicSets& sets)
{
    // The part is taken first: a picture that cannot be had changes nothing, and no
    // binary data is made of a missing or partial file.
    const CKwzComPtr<IKWZXMLElement> uri = MmFirstBelow(element, L"cor:Uri");
    const wchar_t* text = MmElementText(uri);
    // The part name runs from "bin" to the end of the text: "x/bin/A1.png" gives "bin/A1.png" with
    // the extension "png". Without a dot the file is extracted as "tmp".
    const wchar_t* part = text != nullptr ? std::wcsstr(text, L"bin") : nullptr;
    const wchar_t* dot = part != nullptr ? std::wcsrchr(part, L'.') : nullptr;
    IPlvEngine* engine = PlvGetEngineInline();
    IPlvBinDataManager* data = engine != nullptr ? engine->_GetBinDataManager() : nullptr;
    CFilterTempFile file;
    if (part == nullptr || data == nullptr ||
        !m_state.package.ExtractPart(part, dot != nullptr ? dot + 1 : L"tmp", file))
        return false;
    CKwzParameterSet* format = _Format(sets, false);
    CKwzParameterSet fill, picture, pictureData, paint;
    if (format == nullptr || !Nested(*format, kFormatFill, PLVSET_FILL, fill) ||
        !Nested(fill, kFillPicture, PLVSET_TEXTURE, picture) ||
        !Nested(picture, kPictureData, PLVSET_SHAPE_PICTURE, pictureData) || !LinePaint(*format, paint))
        return false;
    // An id of 0 means that no data was made, and the writes below are then skipped.
    const uint32_t id = file.HandOver(*data);
    sets.shapeChanged = true;
    const bool answer = id != 0 && paint.SetUInt(kPaintKind, KWZ_PARAM_UINT8, kKindNone) &&
                        fill.SetUInt(kPaintKind, KWZ_PARAM_UINT8, kKindPicture) &&
                        picture.SetUInt(kPictureMode, KWZ_PARAM_UINT8, 0) &&
                        pictureData.SetBinData(kPictureData, id, data);
    // The release follows SetBinData, which needs the id, and runs whether or not the writes
    // succeeded.
    data->ReleaseData(id);
    return answer;
}

bool MindManagerImportSettings::_ReadMargins(IKWZXMLElement* element, TopicSets& sets)
{
    // The order has to match the item numbers that count up from PLVTOPIC_ITEM_MARGIN_LEFT: right
    // is +1, top +2 and bottom +3. The first margin that fails ends the loop, and those before it
    // stay written.
    constexpr const wchar_t* kNames[] = {L"LeftMargin", L"RightMargin", L"TopMargin", L"BottomMargin"};
    for (uint32_t side = 0; side < 4; ++side)
        if (!_WriteLength(element, kNames[side], PLVTOPIC_ITEM_MARGIN_LEFT + side, KWZ_PARAM_ULONG, sets))
            return false;
    return true;
}

bool MindManagerImportSettings::_ReadTopicLayout(IKWZXMLElement* element, TopicSets& sets)
{
    constexpr std::pair<const wchar_t*, uint32_t> kAlignments[] = {
        {L"TopicTextAndImagePosition", PLVTOPIC_ITEM_PICTURE_WRAP},
        {L"TopicLayoutHorizontalAlignment", PLVTOPIC_ITEM_PICTURE_HORZ},
        {L"TopicLayoutVerticalAlignment", PLVTOPIC_ITEM_PICTURE_VERT},
    };
    // An alignment the mapper does not know is skipped, whereas a failed write ends the reader
    // before the width is taken.
    for (const auto& [name, item] : kAlignments) {
        PVResourceMapper::ResourceMappingInfo info;
        if (m_state.mapper.GetAlignInfo(MmAttr(element, name), info) &&
            !_WriteProperty(sets, item, KWZ_PARAM_UINT8, info.nValue))
            return false;
    }
    return _WriteLength(element, L"Width", PLVTOPIC_ITEM_WIDTH, KWZ_PARAM_ULONG, sets);
}

// Fill and line are read independently, so a failed fill still lets the line colour through and
// only shows in the answer.
bool MindManagerImportSettings::_ReadColors(IKWZXMLElement* element, TopicSets& sets, InheritedBranchStyle& style)
{
    bool answer = true;
    if (const wchar_t* fillText = MmAttr(element, L"FillColor")) {
        uint16_t transparency = 0;
        const uint64_t color = MindManagerImport::_ParseColor(fillText, &transparency);
        CKwzParameterSet* format = _Format(sets, false);
        CKwzParameterSet fill;
        sets.shapeChanged = format != nullptr;
        answer = format != nullptr && Nested(*format, kFormatFill, PLVSET_FILL, fill) &&
                 fill.SetUInt(kPaintKind, KWZ_PARAM_UINT8, kKindSolid) &&
                 fill.SetUInt64(kPaintColor, KWZ_PARAM_UINT64, color) &&
                 fill.SetUInt(kFillTransparency, KWZ_PARAM_UINT16, transparency);
    }
    if (const wchar_t* lineText = MmAttr(element, L"LineColor")) {
        const uint64_t color = MindManagerImport::_ParseColor(lineText);
        // The colour is also kept in the style, from which _ApplyInheritedLineStyle takes it.
        style.lineColor = color;
        style.keepLineDefaults = false;
        sets.shapeChanged = sets.branchChanged = true;
        // The earlier answer stands last so that a failed fill does not short-circuit the two line
        // writes.
        answer = _WriteLinePaint(_Format(sets, false), true, color) &&
                 _WriteLinePaint(_Format(sets, true), true, color) && answer;
    }
    return answer;
}

// Offsets are stored as signed values, unlike the other lengths here, because a topic may lie to
// either side of its origin. For other kinds the element is ignored as success.
bool MindManagerImportSettings::_ReadOffset(IKWZXMLElement* element, TopicSets& sets)
{
    // Only a floating topic of the map stands where its offset says.
    return m_state.currentKind != kFloating ||
           (_WriteLength(element, L"CX", PLVTOPIC_ITEM_HORZ_OFFSET, KWZ_PARAM_INT32, sets) &&
            _WriteLength(element, L"CY", PLVTOPIC_ITEM_VERT_OFFSET, KWZ_PARAM_INT32, sets));
}

// Writes the same catalog item as _ReadSubTopicShape, so for a callout the element that comes
// later in the topic decides the shape.
bool MindManagerImportSettings::_ReadCalloutShape(IKWZXMLElement* element, TopicSets& sets)
{
    PVResourceMapper::ResourceMappingInfo info;
    if (m_state.currentKind < kCallout || m_state.currentKind > kLinkedCalloutLast ||
        !m_state.mapper.GetCalloutShapeInfo(MmAttr(element, L"CalloutFloatingTopicShape"), info))
        return true;
    return _WriteProperty(sets, PLVTOPIC_ITEM_CATALOG, KWZ_PARAM_UINT8, info.nValue);
}

// The depth decides whether there is a numbering at all: without it the other attributes are not
// looked at. Styles and separators are both required, the level texts are optional.
bool MindManagerImportSettings::_ReadNumbering(IKWZXMLElement* element, TopicSets& sets)
{
    int32_t depth = 0;
    const MmValue read = MmReadInt(element, L"cst0:Depth", depth);
    if (read == MmValue::kAbsent)
        return true;
    const wchar_t* styles = MmAttr(element, L"cst0:Numbering");
    const wchar_t* separatorText = MmAttr(element, L"cst0:Separators");
    CKwzParameterSet numbering;
    // A numbering that cannot be read whole is left out whole.
    if (read == MmValue::kBad || !IsNumberingText(styles) || separatorText == nullptr ||
        !Nested(sets.properties, PLVSET_NUMBERING, PLVSET_NUMBERING, numbering))
        return false;
    const auto separators = Separators(separatorText);
    // The numbering set carries the topic's own instance id, and the outline switch and depth go
    // into the properties beside it.
    if (!_WriteProperty(sets, PLVTOPIC_ITEM_OUTLINE, KWZ_PARAM_UINT8, 1) ||
        !numbering.SetGUID(PLV_NSP_GUID, sets.topic->_GetInstUUID()) ||
        !_WriteProperty(sets, PLVTOPIC_ITEM_OUTLINE_DEPTH, KWZ_PARAM_UINT8, depth))
        return false;
    // The key grows from level to level, so each format repeats the levels above it. With dots as
    // separators level 1 gives "#1." and level 2 "#1.#2."; a level text "Part" turns the latter
    // into "Part #1.#2.". The text goes only into the format, not into the key, so deeper levels
    // do not repeat it.
    std::wstring key;
    // At most five levels are filled even if the depth is greater, and a depth of 0 or less fills
    // none.
    for (size_t level = 0; static_cast<int32_t>(level) < depth && level < kNumberingLevels; ++level) {
        key += L'#';
        key += static_cast<wchar_t>(L'1' + level);
        if (separators[level])
            key += *separators[level];
        const std::wstring prefixName = L"cst0:Level" + std::to_wstring(level + 1) + L"Text";
        const wchar_t* prefix = MmAttr(element, prefixName.c_str());
        const std::wstring format = prefix != nullptr ? prefix + (L" " + key) : key;
        // The style letters stand at the even places 0, 2, 4, 6 and 8, between the "*".
        numbering.SetUInt(kNumberingStyle + level, KWZ_PARAM_UINT8, _NumberingStyle(styles[2 * level]));
        numbering.SetString(kNumberingFormat + level, format.c_str());
    }
    return true;
}

// A letter missing from the shared table gives style 0 rather than a failure.
uint32_t MindManagerImportSettings::_NumberingStyle(wchar_t letter) const
{
    const auto found = m_state.numberingLetters.find(letter);
    return found != m_state.numberingLetters.end() ? found->second : 0;
}

// Paints the outline unless the style says "none", and the branch line unless the parent is in
// noConnectionTopics. A topic without a parent counts as having its line drawn. The style's
// keepLineDefaults is not looked at here, so calling this always overwrites the line kinds.
bool MindManagerImportSettings::_ApplyInheritedLineStyle(const InheritedBranchStyle& style, TopicSets& sets)
{
    CPlvNeuron* parent = sets.topic->_GetParentNeuron();
    const bool parentDrawsLines = parent == nullptr || m_state.noConnectionTopics.count(parent) == 0;
    sets.shapeChanged = sets.branchChanged = true;
    return _WriteLinePaint(_Format(sets, false), !style.subTopicShapeNone, style.lineColor) &&
           _WriteLinePaint(_Format(sets, true), parentDrawsLines, style.lineColor);
}
