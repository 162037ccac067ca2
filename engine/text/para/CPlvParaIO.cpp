// The stored forms of a paragraph: the record form (header record 116, and one level
// deeper its cells, runs, line segments, range tags and control records) and the XML
// element "m:p" with one "m:text" per character-shape run.
//
// Both readers treat the stored paragraph as untrusted: cells are checked to form whole
// control groups before any control is made, object pointers are never taken from the
// data, the control mask is recomputed from the cells, and every count is checked
// against the data that should hold it before anything is allocated.
#include "engine/text/para/CPlvPara.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "engine/files/IKwzShapeMapperCtx.h"
#include "engine/text/ctrl/CPlvCtrl.h"
#include "engine/text/ctrl/CPlvCtrlCh.h"
#include "engine/text/ctrl/PLVCTRLINFO.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/ctrl/PlvPmlNames.h"
#include "engine/text/ctrl/PlvXMLParentScope.h"
#include "engine/text/field/CPlvFieldCtrl.h"
#include "engine/text/field/CPlvFieldEnd.h"
#include "engine/text/field/CPlvFieldUnknown.h"
#include "foundation/CKwzComPtr.h"
#include "foundation/KwzPlatform.h"
#include "storage/archive/CKwzDataBlock.h"
#include "storage/archive/CKwzXMLBlock.h"
#include "storage/stream/KwzThrowMode.h"

namespace {

constexpr uint32_t kTagHeader = 116;
constexpr uint32_t kTagText = 117;
constexpr uint32_t kTagRuns = 118;
constexpr uint32_t kTagLineSegs = 119;
constexpr uint32_t kTagRangeTags = 120;
constexpr uint32_t kTagCtrl = 121;

// Bit of the stored cell count marking a list's last paragraph.
constexpr uint32_t kLastParaBit = 0x80000000u;
// The break flags a stored paragraph brings back.
constexpr uint8_t kStoredBreaks = 0x1C;
// Range tags of lower types are stored; the others live only in memory.
constexpr uint32_t kStoredTagTypes = 128;
// The cells of an object-carrying group that hold the object pointer.
constexpr int kPtrCellHigh = 3;
constexpr int kPtrCellLow = 4;
constexpr uint32_t kSpace = 32;
// Bytes per stored item of the deeper records.
constexpr int64_t kCellBytes = 4;
constexpr int64_t kRunBytes = 8;
constexpr int64_t kSegmentBytes = 36;
constexpr int64_t kTagBytes = 12;
// A segment in memory is twelve 32-bit units: eight stored fields, the text offset (not
// stored), the stored flags and two extensions (not stored).
constexpr int kSegmentUnits = 12;
constexpr int kSegmentOffsetUnit = 8;
constexpr int kSegmentFlagsUnit = 9;
static_assert(sizeof(CPlvLineSegBuf) == kSegmentUnits * 4, "a stored segment fills a memory segment");

// Last-error codes.
constexpr uint32_t kErrorMemory = 2;
constexpr uint32_t kErrorNoElement = 10;
constexpr uint32_t kErrorTruncated = 11;
constexpr uint32_t kErrorBadData = 13;

// Values of a field end group.
constexpr int kFieldEndKind = 0;
constexpr int kFieldEndFlags = 1;
constexpr int kFieldEndZOrder = 2;
constexpr uint32_t kFieldEndEditable = 0x1;
constexpr uint32_t kFieldKindMask = 0xFFFFFF;

// Control codes of one cell that the XML form writes as elements of their own.
constexpr uint32_t kOneCellCtrls = (1u << 0) | (1u << 25) | (1u << 26) | (1u << 27) | (1u << 28) | (1u << 29);

// Ids between memory and file; without a mapper they stay as they are.
struct IdMap {
    IKwzShapeMapperCtx* mapper;
    uint32_t ToFile(uint32_t kind, uint32_t id) const { return mapper ? mapper->GetIndex(kind, id) : id; }
    uint32_t FromFile(uint32_t kind, uint32_t id) const { return mapper ? mapper->GetID(kind, id) : id; }
};

bool IsExtended(uint32_t cell)
{
    return KwzIsCtrlInMask(cell, KWZ_CTRLMASK_EXTENDED);
}
bool CarriesObject(uint32_t cell)
{
    return KwzIsCtrlInMask(cell, KWZ_CTRLMASK_OBJECT);
}

// The mask of the control codes in well-formed cells.
uint32_t CtrlMaskOf(const uint32_t* cells, uint32_t count)
{
    uint32_t mask = 0;
    for (uint32_t pos = 0; pos < count; pos += KwzCellGroupSize(cells[pos])) {
        const uint32_t cell = cells[pos];
        if (cell != 0 && cell < 32 && cell != KWZ_CH_PARAEND)
            mask |= 1u << cell;
    }
    return mask;
}

// Whether cells form a paragraph: whole 8-cell groups with the same code first and last,
// and 13 as the last cell and nowhere else.
bool IsWellFormed(const uint32_t* cells, uint32_t count)
{
    if (count == 0 || cells[count - 1] != KWZ_CH_PARAEND)
        return false;
    uint32_t pos = 0;
    while (pos + 1 < count) {
        const uint32_t cell = cells[pos];
        if (cell == KWZ_CH_PARAEND)
            return false;
        if (!IsExtended(cell)) {
            ++pos;
            continue;
        }
        if (count - 1 - pos < KWZ_CTRL_CHAR_UNITS || cells[pos + KWZ_CTRL_CHAR_UNITS - 1] != cell)
            return false;
        pos += KWZ_CTRL_CHAR_UNITS;
    }
    return pos + 1 == count;
}

// The first group boundary at or after index in well-formed cells: a run that starts
// inside a group takes effect at the next group, as a group's shape is the one in force
// at its first cell.
uint32_t BoundaryAtOrAfter(const uint32_t* cells, uint32_t count, uint32_t index)
{
    uint32_t pos = 0;
    while (pos < index && pos < count)
        pos += KwzCellGroupSize(cells[pos]);
    return pos;
}

struct StoredRun {
    uint32_t start;
    uint32_t id;
};

// The paragraph's runs with their starts moved to group boundaries (see
// BoundaryAtOrAfter); of runs that meet at one boundary the last is in force.
std::vector<StoredRun> BoundaryRuns(const CPlvPara& para)
{
    std::vector<StoredRun> runs;
    const uint32_t count = para._GetCharCount();
    uint32_t pos = 0;
    for (uint32_t k = 0; k < para._GetCharShapeCount(); ++k) {
        const CKwzCharShapeBuf* run = para._GetCharShapeBuf(k);
        while (pos < run->_GetStart() && pos < count)
            pos = para._GetNextPos(pos);
        const uint32_t start = k == 0 ? 0 : pos;
        if (k > 0 && start >= count)
            break;
        if (!runs.empty() && runs.back().start == start)
            runs.back().id = run->_GetID();
        else
            runs.push_back({start, run->_GetID()});
    }
    if (runs.empty())
        runs.push_back({0, 0});
    return runs;
}

// Sorts tags by type and start as the paragraph keeps them, clips a tag that overlaps
// the one before it of its type, and joins equal neighbours; empty tags go.
std::vector<CKwzRangeTagBuf> NormaliseTags(std::vector<CKwzRangeTagBuf> tags, uint32_t count)
{
    for (CKwzRangeTagBuf& tag : tags) {
        if (tag.m_nEnd < tag.m_nStart)
            tag.m_nStart = tag.m_nEnd;
        tag.m_nEnd = std::min(tag.m_nEnd, count);
        tag.m_nStart = std::min(tag.m_nStart, tag.m_nEnd);
    }
    std::stable_sort(tags.begin(), tags.end(), [](const CKwzRangeTagBuf& a, const CKwzRangeTagBuf& b) {
        return a._GetType() != b._GetType() ? a._GetType() < b._GetType() : a.m_nStart < b.m_nStart;
    });
    std::vector<CKwzRangeTagBuf> kept;
    for (CKwzRangeTagBuf tag : tags) {
        if (tag._GetType() >= kStoredTagTypes)
            continue;
        if (!kept.empty() && kept.back()._GetType() == tag._GetType() && tag.m_nStart < kept.back().m_nEnd)
            tag.m_nStart = std::min(kept.back().m_nEnd, tag.m_nEnd);
        if (tag._IsEmpty())
            continue;
        if (!kept.empty() && kept.back().m_nTag == tag.m_nTag && kept.back().m_nEnd == tag.m_nStart)
            kept.back().m_nEnd = tag.m_nEnd;
        else
            kept.push_back(tag);
    }
    return kept;
}

// The tags of the types that are stored.
std::vector<CKwzRangeTagBuf> StoredTags(const CPlvPara& para)
{
    std::vector<CKwzRangeTagBuf> tags;
    for (uint32_t k = 0; k < para._GetRangeTagCount(); ++k) {
        if (para._GetRangeTagBuf(k)->_GetType() < kStoredTagTypes)
            tags.push_back(*para._GetRangeTagBuf(k));
    }
    return tags;
}

// Replaces the paragraph's runs; every run takes a reference on its id.
bool SetRuns(CPlvPara& para, const std::vector<StoredRun>& runs)
{
    if (!para._SetBufSize(-1, static_cast<int64_t>(runs.size()), -1))
        return KwzRaiseError(kErrorMemory);
    IKwzShapeTbl<IKwzCharShape>* table = para._GetCharShapeTbl();
    for (size_t k = 0; k < runs.size(); ++k) {
        CKwzCharShapeBuf* run = para._GetCharShapeBuf(static_cast<uint32_t>(k));
        run->m_nStart = runs[k].start;
        run->m_nID = runs[k].id;
        if (table)
            table->_Inc(static_cast<int32_t>(runs[k].id));
    }
    // Stored runs may repeat a start or a neighbour's id; normalising settles both.
    para._SetCharShapeBufDirty();
    para._FlushCharShapeBuf();
    return true;
}

bool SetTags(CPlvPara& para, const std::vector<CKwzRangeTagBuf>& tags)
{
    if (!para._SetBufSize(-1, -1, static_cast<int64_t>(tags.size())))
        return KwzRaiseError(kErrorMemory);
    for (size_t k = 0; k < tags.size(); ++k)
        *para._GetRangeTagBuf(static_cast<uint32_t>(k)) = tags[k];
    return true;
}

// The control of a group's id: a registered kind, or an unknown field that keeps the
// id. Null without error for an id of an unknown kind other than a field; null with
// the last error set when creation fails.
CPlvCtrl* CreateCtrl(uint32_t ctrlID, bool& failed)
{
    failed = false;
    const PLVCTRLINFO* info = PLVCTRLINFO::_Lookup(ctrlID);
    const bool unknownField = info == nullptr && PlvIsFieldCtrlID(ctrlID);
    if (unknownField)
        info = PLVCTRLINFO::_Lookup(PLVCTRLID_FIELD_UNKNOWN);
    if (info == nullptr)
        return nullptr;
    CPlvCtrl* ctrl = info->_Create();
    failed = ctrl == nullptr;
    if (auto* field = dynamic_cast<CPlvFieldUnknown*>(ctrl); field && unknownField)
        field->_InitFileCtrlID(ctrlID);
    return ctrl;
}

// The four-character id that a field is stored under: an unknown field's own.
uint32_t StoredFieldID(CPlvCtrl* ctrl)
{
    if (auto* unknown = dynamic_cast<CPlvFieldUnknown*>(ctrl); unknown && unknown->_GetFileCtrlID() != 0)
        return unknown->_GetFileCtrlID();
    return ctrl->_GetCtrlID();
}

// ---- XML helpers -----------------------------------------------------------------------------

bool IsNamed(IKWZXMLNode* node, const wchar_t* name)
{
    const wchar_t* tag = node->getNodeName();
    return tag && std::wcscmp(tag, name) == 0;
}

// Calls visit with every element child of parent, in order.
template <class Visit>
bool ForEachChildElement(IKWZXMLNode* parent, Visit visit)
{
    CKwzComPtr<IKWZXMLNode> node(parent->getFirstChild());
    while (node) {
        auto* element = node->getNodeType() == KWZXML_ELEMENT_NODE
                            ? dynamic_cast<IKWZXMLElement*>(static_cast<IKWZXMLNode*>(node))
                            : nullptr;
        if (element != nullptr && !visit(element))
            return false;
        node = node->getNextSibling();
    }
    return true;
}

bool AppendNew(CKwzXMLBlock& block, IKWZXMLElement* parent, const wchar_t* name, CKwzComPtr<IKWZXMLElement>& out)
{
    out = block.CreateElementNS(name);
    if (!out)
        return KwzRaiseError(kErrorMemory);
    parent->appendChild(out);
    return true;
}

bool AppendText(CKwzXMLBlock& block, IKWZXMLElement* parent, std::wstring& text)
{
    if (text.empty())
        return true;
    IKWZXMLDocument* document = block._GetXMLDoc();
    CKwzComPtr<IKWZXMLText> node(document ? document->createTextNode(text.c_str()) : nullptr);
    if (!node)
        return KwzRaiseError(kErrorMemory);
    parent->appendChild(node);
    text.clear();
    return true;
}

// "start end tag" triples of the stored range tags, in decimal.
std::wstring FormatTags(const std::vector<CKwzRangeTagBuf>& tags)
{
    std::wstring text;
    for (const CKwzRangeTagBuf& tag : tags) {
        for (uint32_t value : {tag.m_nStart, tag.m_nEnd, tag.m_nTag}) {
            if (!text.empty())
                text += L' ';
            text += std::to_wstring(value);
        }
    }
    return text;
}

// The triples of FormatTags; false for text that is not whole triples of numbers.
bool ParseTags(const wchar_t* text, std::vector<CKwzRangeTagBuf>& tags)
{
    std::vector<uint32_t> values;
    const wchar_t* p = text;
    for (;;) {
        while (*p == L' ')
            ++p;
        if (*p == 0)
            break;
        if (*p < L'0' || *p > L'9')
            return false;
        uint64_t value = 0;
        for (; *p >= L'0' && *p <= L'9'; ++p) {
            value = value * 10 + static_cast<uint64_t>(*p - L'0');
            if (value > 0xFFFFFFFFu)
                return false;
        }
        values.push_back(static_cast<uint32_t>(value));
    }
    if (values.size() % 3 != 0)
        return false;
    for (size_t k = 0; k < values.size(); k += 3)
        tags.push_back({values[k], values[k + 1], values[k + 2]});
    return true;
}

}  // namespace

// ---- Record form ---------------------------------------------------------------------------

namespace {

// The header record's counts that the deeper records are read by.
struct StoredHeader {
    uint32_t count = 0;
    uint16_t runCount = 0;
    uint16_t tagCount = 0;
    uint16_t segCount = 0;
};

// The cells as stored: no object pointers, and a group whose object is gone becomes
// spaces rather than a group that no record follows. ctrls gets the groups' controls
// in their order.
std::vector<uint32_t> StoredCells(const CPlvPara& para, std::vector<CPlvCtrl*>& ctrls)
{
    const uint32_t count = para._GetCharCount();
    std::vector<uint32_t> cells(para._GetTextBuf(0), para._GetTextBuf(0) + count);
    for (uint32_t pos = 0; pos < count; pos += KwzCellGroupSize(cells[pos])) {
        if (!CarriesObject(cells[pos]) || pos + KWZ_CTRL_CHAR_UNITS > count)
            continue;
        CPlvCtrl* ctrl = para._GetCtrl(pos);
        if (ctrl == nullptr) {
            std::fill_n(cells.begin() + pos, KWZ_CTRL_CHAR_UNITS, kSpace);
            continue;
        }
        cells[pos + kPtrCellHigh] = 0;
        cells[pos + kPtrCellLow] = 0;
        ctrls.push_back(ctrl);
    }
    return cells;
}

void WriteHeader(CKwzDataBlock& block, const CPlvPara& para, const IdMap& ids, const std::vector<uint32_t>& cells,
                 size_t tagCount, uint32_t segments, bool isLast)
{
    const auto count = static_cast<uint32_t>(cells.size());
    block.BeginRecord(kTagHeader);
    block << (count | (isLast ? kLastParaBit : 0)) << CtrlMaskOf(cells.data(), count)
          << static_cast<uint16_t>(ids.ToFile(KWZ_IDMAP_PARASHAPE, para._GetParaShapeID())) << para._GetParaStyle()
          << para._GetBreak() << static_cast<uint16_t>(para._GetCharShapeCount()) << static_cast<uint16_t>(tagCount)
          << static_cast<uint16_t>(segments) << para._GetInstID();
    block.EndRecord();
}

void WriteCells(CKwzDataBlock& block, const std::vector<uint32_t>& cells)
{
    if (cells.size() <= 1)
        return;
    block.BeginRecord(kTagText);
    for (uint32_t cell : cells)
        block << cell;
    block.EndRecord();
}

void WriteRuns(CKwzDataBlock& block, const CPlvPara& para, const IdMap& ids)
{
    block.BeginRecord(kTagRuns);
    for (uint32_t k = 0; k < para._GetCharShapeCount(); ++k) {
        const CKwzCharShapeBuf* run = para._GetCharShapeBuf(k);
        block << run->_GetStart() << ids.ToFile(KWZ_IDMAP_CHARSHAPE, run->_GetID());
    }
    block.EndRecord();
}

void WriteLineSegs(CKwzDataBlock& block, const CPlvPara& para, uint32_t segments)
{
    if (segments == 0)
        return;
    block.BeginRecord(kTagLineSegs);
    for (uint32_t k = 0; k < segments; ++k) {
        const CKwzLineSegBuf* seg = para._ALIGNDATABUF::_GetLineSegBuf(k);
        block << seg->_GetTextPos() << seg->_GetVertPos() << seg->_GetVertSize() << seg->_GetTextHeight()
              << seg->_GetBaseLine() << seg->_GetSpacing() << seg->_GetHorzPos() << seg->_GetHorzSize()
              << seg->_GetFlags();
    }
    block.EndRecord();
}

void WriteTags(CKwzDataBlock& block, const std::vector<CKwzRangeTagBuf>& tags)
{
    if (tags.empty())
        return;
    block.BeginRecord(kTagRangeTags);
    for (const CKwzRangeTagBuf& tag : tags)
        block << tag.m_nStart << tag.m_nEnd << tag.m_nTag;
    block.EndRecord();
}

void WriteCtrls(CKwzDataBlock& block, const std::vector<CPlvCtrl*>& ctrls)
{
    for (CPlvCtrl* ctrl : ctrls) {
        block.BeginRecord(kTagCtrl);
        ctrl->_Archive(block, true);
        block.EndRecord();
        block.IncLevel();
        ctrl->_Archive(block, false);
        block.DecLevel();
    }
}

// Opens the deeper record of the tag and checks that it holds count items of the size
// before anything is made for them.
bool OpenItems(CKwzDataBlock& block, uint32_t tag, int64_t count, int64_t bytes)
{
    if (block.ReadRecord(tag) != tag)
        return false;
    return block._HasRemain(count * bytes) || KwzRaiseError(kErrorTruncated);
}

// Reads the header record into the paragraph's own fields and the counts; the layout
// counts as invalid from 0 until stored segments prove otherwise.
bool ReadHeader(CKwzDataBlock& block, CPlvPara& para, const IdMap& ids, StoredHeader& header, bool& isLast)
{
    if (block.ReadRecord(kTagHeader) != kTagHeader)
        return false;
    // The stored control mask is not trusted: the mask is recomputed from the cells.
    uint32_t storedMask = 0;
    uint16_t paraShape = 0;
    uint8_t style = 0;
    uint8_t breaks = 0;
    uint32_t instID = 0;
    block >> header.count >> storedMask >> paraShape >> style >> breaks >> header.runCount >> header.tagCount >>
        header.segCount >> instID;
    if (!block.EndRecord())
        return false;
    isLast = (header.count & kLastParaBit) != 0;
    header.count &= ~kLastParaBit;

    para._SetParaShapeID(ids.FromFile(KWZ_IDMAP_PARASHAPE, paraShape));
    para._SetParaStyle(style);
    para._SetBreak(static_cast<uint8_t>(breaks & kStoredBreaks));
    para._SetInstID(instID);
    para._ALIGNDATABUF::_SetLineSegCount(0);
    para._SetInvalidPos(0);
    para._SetLineCount(1);
    return true;
}

bool ReadCells(CKwzDataBlock& block, CPlvPara& para, uint32_t count)
{
    if (count < 2) {
        if (!para._SetBufSize(1, 0, 0))
            return KwzRaiseError(kErrorMemory);
        *para._GetTextBuf(0) = KWZ_CH_PARAEND;
        para._UpdateCtrlMask();
        return true;
    }
    if (!OpenItems(block, kTagText, count, kCellBytes))
        return false;
    // Checked apart, so that no broken group and no stored pointer ever reaches the
    // paragraph, whose controls are released when it is dropped.
    std::vector<uint32_t> stored(count);
    for (uint32_t& cell : stored)
        block >> cell;
    if (!block.EndRecord())
        return false;
    if (!IsWellFormed(stored.data(), count))
        return KwzRaiseError(kErrorBadData);
    for (uint32_t pos = 0; pos < count; pos += KwzCellGroupSize(stored[pos])) {
        if (CarriesObject(stored[pos]))
            reinterpret_cast<CPlvCtrlCh*>(&stored[pos])->_SetPtr(nullptr);
    }
    if (!para._SetBufSize(count, 0, 0))
        return KwzRaiseError(kErrorMemory);
    std::copy(stored.begin(), stored.end(), para._GetTextBuf(0));
    para._UpdateCtrlMask();
    return true;
}

bool ReadRuns(CKwzDataBlock& block, CPlvPara& para, const IdMap& ids, uint16_t runCount)
{
    if (!OpenItems(block, kTagRuns, runCount, kRunBytes))
        return false;
    std::vector<StoredRun> runs(runCount);
    for (StoredRun& run : runs) {
        uint32_t fileID = 0;
        block >> run.start >> fileID;
        run.id = ids.FromFile(KWZ_IDMAP_CHARSHAPE, fileID);
    }
    if (!block.EndRecord())
        return false;
    const uint32_t count = para._GetCharCount();
    const uint32_t* cells = para._GetTextBuf(0);
    for (size_t k = 0; k < runs.size(); ++k) {
        if (runs[k].start >= count || (k > 0 && runs[k].start < runs[k - 1].start))
            return KwzRaiseError(kErrorBadData);
        runs[k].start = k == 0 ? 0 : BoundaryAtOrAfter(cells, count, runs[k].start);
    }
    return SetRuns(para, runs);
}

// A stored layout that does not fit the cells is dropped whole and computed again.
bool ReadLineSegs(CKwzDataBlock& block, CPlvPara& para, uint16_t segCount)
{
    if (segCount == 0)
        return true;
    if (!OpenItems(block, kTagLineSegs, segCount, kSegmentBytes))
        return false;
    const uint32_t count = para._GetCharCount();
    std::vector<CPlvLineSegBuf> segs(segCount);
    bool fits = true;
    uint32_t lines = 0;
    for (uint32_t k = 0; k < segCount; ++k) {
        // The stored fields in the record's own order; the text offset and the
        // extensions are not stored and start at 0.
        uint32_t units[kSegmentUnits] = {};
        for (int u = 0; u < kSegmentOffsetUnit; ++u)
            block >> units[u];
        block >> units[kSegmentFlagsUnit];
        std::memcpy(&segs[k], units, sizeof(units));
        const uint32_t pos = segs[k]._GetTextPos();
        if (pos > count || (k > 0 && pos < segs[k - 1]._GetTextPos()))
            fits = false;
        if (segs[k]._GetLineBegin())
            ++lines;
    }
    if (!block.EndRecord())
        return false;
    if (!fits || lines == 0 || !segs.front()._GetLineBegin())
        return true;
    if (!para._ALIGNDATABUF::_SetBufSize(-1, segCount))
        return KwzRaiseError(kErrorMemory);
    for (uint32_t k = 0; k < segCount; ++k)
        *static_cast<CPlvLineSegBuf*>(para._ALIGNDATABUF::_GetLineSegBuf(k)) = segs[k];
    para._SetLineCount(lines);
    para._SetInvalidPos(KWZ_LAYOUT_COMPLETE);
    return true;
}

bool ReadTags(CKwzDataBlock& block, CPlvPara& para, uint16_t tagCount)
{
    if (tagCount == 0)
        return true;
    if (!OpenItems(block, kTagRangeTags, tagCount, kTagBytes))
        return false;
    std::vector<CKwzRangeTagBuf> tags(tagCount);
    for (CKwzRangeTagBuf& tag : tags)
        block >> tag.m_nStart >> tag.m_nEnd >> tag.m_nTag;
    if (!block.EndRecord())
        return false;
    return SetTags(para, NormaliseTags(std::move(tags), para._GetCharCount()));
}

// One record 121 (and its deeper records) per object-carrying group.
bool ReadCtrls(CKwzDataBlock& block, CPlvPara& para)
{
    if (para._CtrlExistMask(KWZ_CTRLMASK_OBJECT) == 0)
        return true;
    // Sizing runs and tags moved the cells: they are reached afresh from here on.
    const uint32_t count = para._GetCharCount();
    for (uint32_t pos = 0; pos < count; pos += KwzCellGroupSize(para._GetChar(pos))) {
        if (!CarriesObject(para._GetChar(pos)))
            continue;
        CPlvCtrlCh* group = para._GetCtrlCh(pos);
        bool failed = false;
        CPlvCtrl* ctrl = CreateCtrl(group->_GetCtrlID(), failed);
        if (failed)
            return KwzRaiseError(kErrorMemory);
        if (ctrl == nullptr) {
            std::fill_n(para._GetTextBuf(pos), KWZ_CTRL_CHAR_UNITS, kSpace);
            block.SkipRecord();
            continue;
        }
        group->_SetPtr(ctrl);
        if (block.ReadRecord(kTagCtrl) != kTagCtrl)
            return false;
        ctrl->_Archive(block, true);
        if (!block.EndRecord())
            return false;
        block.IncLevel();
        ctrl->_Archive(block, false);
        block.DecLevel();
    }
    para._UpdateCtrlMask();
    return true;
}

}  // namespace

bool CPlvPara::_Archive(CKwzDataBlock& block, bool& isLast)
{
    const IdMap ids{block.GetShapeMapperCtx()};
    if (block.IsStoring()) {
        _FlushCharShapeBuf();
        std::vector<CPlvCtrl*> ctrls;
        const std::vector<uint32_t> cells = StoredCells(*this, ctrls);
        const std::vector<CKwzRangeTagBuf> tags = StoredTags(*this);
        const uint32_t segments = _IsLayoutComplete() ? _GetLineSegCount() : 0;
        WriteHeader(block, *this, ids, cells, tags.size(), segments, isLast);
        block.IncLevel();
        WriteCells(block, cells);
        WriteRuns(block, *this, ids);
        WriteLineSegs(block, *this, segments);
        WriteTags(block, tags);
        WriteCtrls(block, ctrls);
        block.DecLevel();
        return true;
    }

    StoredHeader header;
    if (!ReadHeader(block, *this, ids, header, isLast))
        return false;
    block.IncLevel();
    const bool ok = ReadCells(block, *this, header.count) && ReadRuns(block, *this, ids, header.runCount) &&
                    ReadLineSegs(block, *this, header.segCount) && ReadTags(block, *this, header.tagCount) &&
                    ReadCtrls(block, *this);
    block.DecLevel();
    return ok;
}

// ---- XML form ------------------------------------------------------------------------------

namespace {

// Element names of the simple controls of "m:char".
struct SimpleCtrl {
    uint32_t code;
    const wchar_t* name;
};
constexpr SimpleCtrl kSimpleCtrls[] = {
    {KWZ_CH_TAB, L"m:tab"},         {KWZ_CH_LINEBREAK, L"m:lineBreak"}, {KWZ_CH_HYPHEN, L"m:hypen"},
    {KWZ_CH_NBSPACE, L"m:nbSpace"}, {KWZ_CH_FWSPACE, L"m:fwSpace"},
};

const wchar_t* SimpleCtrlName(uint32_t code)
{
    for (const SimpleCtrl& entry : kSimpleCtrls) {
        if (entry.code == code)
            return entry.name;
    }
    return nullptr;
}

// Control kinds whose controls place their own element under "m:text".
bool WritesOwnElement(uint32_t ctrlID)
{
    return ctrlID == PLVCTRLID_COLDEF || ctrlID == PlvMakeCtrlID("tbl ") || ctrlID == PLVCTRLID_GENSHAPEOBJECT;
}

class ParaXMLWriter {
public:
    ParaXMLWriter(CPlvPara& para, CKwzXMLBlock& block, IdMap ids) : m_para(para), m_block(block), m_ids(ids) {}

    bool Write(IKWZXMLElement* parent)
    {
        CKwzComPtr<IKWZXMLElement> p(m_block.CreateElementNS(L"m:p"));
        if (!p)
            return KwzRaiseError(kErrorMemory);
        m_para._FlushCharShapeBuf();
        const uint32_t mask = m_para._CtrlExistMask(~0u);
        m_cut = (mask & (KWZ_CTRLMASK_OBJECT | (1u << KWZ_CH_FIELDEND))) != 0;
        m_block.SetAttribute(p, L"m:paraShape", m_ids.ToFile(KWZ_IDMAP_PARASHAPE, m_para._GetParaShapeID()));
        // What the record form keeps beyond the shapes, as attributes older readers skip.
        if (m_para._GetParaStyle() != 0)
            m_block.SetAttribute(p, L"m:style", uint32_t{m_para._GetParaStyle()});
        if ((m_para._GetBreak() & kStoredBreaks) != 0)
            m_block.SetAttribute(p, L"m:break", static_cast<uint32_t>(m_para._GetBreak() & kStoredBreaks));
        if (m_para._GetInstID() != 0)
            m_block.SetAttribute(p, L"m:instID", m_para._GetInstID());
        const std::vector<CKwzRangeTagBuf> tags = StoredTags(m_para);
        if (!tags.empty())
            m_block.SetAttributeNS(p, L"m:rangeTags", FormatTags(tags).c_str());

        const uint32_t count = m_para._GetCharCount();
        const std::vector<StoredRun> runs = BoundaryRuns(m_para);
        for (size_t k = 0; k < runs.size(); ++k) {
            const uint32_t end = k + 1 < runs.size() ? runs[k + 1].start : count;
            const uint32_t fileID = m_ids.ToFile(KWZ_IDMAP_CHARSHAPE, runs[k].id);
            if (runs.size() == 1 && fileID == 0 && count == 1 && m_para._GetChar(0) == KWZ_CH_PARAEND)
                break;
            if (!WriteText(p, runs[k].start, end, fileID))
                return false;
        }
        parent->appendChild(p);
        return true;
    }

private:
    bool WriteText(IKWZXMLElement* p, uint32_t a, uint32_t b, uint32_t fileID)
    {
        CKwzComPtr<IKWZXMLElement> text(m_block.CreateElementNS(L"m:text"));
        if (!text)
            return KwzRaiseError(kErrorMemory);
        if (m_cut) {
            uint32_t stretch = a;
            for (uint32_t pos = a; pos < b; pos = m_para._GetNextPos(pos)) {
                const uint32_t cell = m_para._GetChar(pos);
                if (cell != KWZ_CH_FIELDEND && !CarriesObject(cell))
                    continue;
                if (!WriteChar(text, stretch, pos))
                    return false;
                if (!(cell == KWZ_CH_FIELDEND ? WriteFieldEnd(text, pos) : WriteCtrl(text, pos)))
                    return false;
                stretch = pos + KWZ_CTRL_CHAR_UNITS;
            }
            if (!WriteChar(text, stretch, b))
                return false;
        } else if (!WriteChar(text, a, b)) {
            return false;
        }
        m_block.SetAttribute(text, L"m:charShape", fileID);
        p->appendChild(text);
        return true;
    }

    bool WriteChar(IKWZXMLElement* text, uint32_t a, uint32_t b)
    {
        if (a >= b || (b - a == 1 && m_para._GetChar(a) == KWZ_CH_PARAEND))
            return true;
        CKwzComPtr<IKWZXMLElement> chars(m_block.CreateElementNS(L"m:char"));
        if (!chars)
            return KwzRaiseError(kErrorMemory);
        std::wstring run;
        for (uint32_t pos = a; pos < b; pos = m_para._GetNextPos(pos)) {
            const uint32_t cell = m_para._GetChar(pos);
            if (cell >= 32) {
                run += static_cast<wchar_t>(cell);
                continue;
            }
            const wchar_t* name = SimpleCtrlName(cell);
            const bool oneCell = KwzIsCtrlInMask(cell, kOneCellCtrls);
            if (name == nullptr && !oneCell)
                continue;
            CKwzComPtr<IKWZXMLElement> ctrl;
            if (!AppendText(m_block, chars, run) || !AppendNew(m_block, chars, name ? name : L"m:ctrlChar", ctrl))
                return false;
            // One-cell codes without a name of their own keep their code on a generic
            // element that older readers skip.
            if (name == nullptr)
                m_block.SetAttribute(ctrl, L"m:code", cell);
        }
        if (!AppendText(m_block, chars, run))
            return false;
        text->appendChild(chars);
        return true;
    }

    bool WriteFieldEnd(IKWZXMLElement* text, uint32_t pos)
    {
        CKwzComPtr<IKWZXMLElement> element;
        if (!AppendNew(m_block, text, L"m:fieldEnd", element))
            return false;
        CPlvCtrlCh* group = m_para._GetCtrlCh(pos);
        const CPlvFieldEnd end(*group);
        if (const wchar_t* type = PlvGetFieldTypeName(end._GetFieldID()))
            m_block.SetAttributeNS(element, L"m:type", type);
        else
            m_block.SetAttribute(element, L"m:kind", end._GetFieldID());
        m_block.SetAttribute(element, L"m:editable", end._GetEditable());
        m_block.SetAttribute(element, L"m:property", end._GetFieldProp());
        m_block.SetAttribute(element, L"m:zorder", end._GetZOrder());
        const uint32_t flags = group->_GetDWord(kFieldEndFlags);
        if ((flags & ~kFieldEndEditable) != 0)
            m_block.SetAttribute(element, L"m:flags", flags);
        return true;
    }

    bool WriteCtrl(IKWZXMLElement* text, uint32_t pos)
    {
        CPlvCtrl* ctrl = m_para._GetCtrl(pos);
        if (ctrl == nullptr)
            return true;
        IKWZXMLElement* own = text;
        CKwzComPtr<IKWZXMLElement> begin;
        if (auto* field = dynamic_cast<CPlvFieldCtrl*>(ctrl)) {
            // A field is written whole: its kind, code and attributes travel on its
            // begin element, so it reads back as the field it was.
            if (!AppendNew(m_block, text, L"m:fieldBegin", begin))
                return false;
            const uint32_t id = StoredFieldID(field);
            if (const wchar_t* type = PlvGetFieldTypeName(id))
                m_block.SetAttributeNS(begin, L"m:type", type);
            else
                m_block.SetAttribute(begin, L"m:kind", id);
            const wchar_t* code = field->_GetText();
            if (code != nullptr && *code != 0)
                m_block.SetAttributeNS(begin, L"m:code", code);
            m_block.SetAttribute(begin, L"m:attributes", field->_GetAttributes());
            m_block.SetAttribute(begin, L"m:property", field->_GetFieldAttr() >> 24);
            m_block.SetAttribute(begin, L"m:itemID", field->_GetItemID());
            m_block.SetAttribute(begin, L"m:zorder", field->_GetZOrder());
            own = begin;
        } else if (!WritesOwnElement(ctrl->_GetCtrlID())) {
            return true;
        }
        const PlvXMLParentScope scope(m_block, own);
        ctrl->_XMLArchive(m_block);
        return true;
    }

    CPlvPara& m_para;
    CKwzXMLBlock& m_block;
    IdMap m_ids;
    bool m_cut = false;
};

class ParaXMLReader {
public:
    ParaXMLReader(CKwzXMLBlock& block, IdMap ids) : m_block(block), m_ids(ids) {}
    // Controls not yet handed to the paragraph are destroyed with the reader.
    ~ParaXMLReader()
    {
        for (const Placed& placed : m_ctrls) {
            placed.ctrl->_ReleaseCtrl(nullptr);
            delete placed.ctrl;
        }
    }

    bool Read(CPlvPara& para, IKWZXMLElement* p)
    {
        uint32_t value = 0;
        if (m_block.GetAttribute(p, L"m:paraShape", value, 0u, 0u))
            para._SetParaShapeID(m_ids.FromFile(KWZ_IDMAP_PARASHAPE, value));
        para._SetBreak(static_cast<uint8_t>(para._GetBreak() & kStoredBreaks));
        uint8_t byte = 0;
        if (m_block.GetAttribute(p, L"m:style", byte, uint8_t{0}, uint8_t{0}))
            para._SetParaStyle(byte);
        if (m_block.GetAttribute(p, L"m:break", byte, uint8_t{0}, uint8_t{0}))
            para._SetBreak(static_cast<uint8_t>(byte & kStoredBreaks));
        if (m_block.GetAttribute(p, L"m:instID", value, 0u, 0u))
            para._SetInstID(value);

        std::vector<StoredRun> runs;
        const bool walked = ForEachChildElement(p, [&](IKWZXMLElement* child) {
            uint32_t fileID = 0;
            if (m_block.GetAttribute(child, L"m:charShape", fileID, 0u, 0u)) {
                runs.push_back({static_cast<uint32_t>(m_cells.size()), m_ids.FromFile(KWZ_IDMAP_CHARSHAPE, fileID)});
            }
            return ReadRun(child);
        });
        if (!walked)
            return false;
        if (runs.empty())
            runs.push_back({0, 0});
        runs.front().start = 0;

        m_cells.push_back(KWZ_CH_PARAEND);
        const auto count = static_cast<uint32_t>(m_cells.size());
        if (!para._SetBufSize(count, 0, 0))
            return KwzRaiseError(kErrorMemory);
        std::copy(m_cells.begin(), m_cells.end(), para._GetTextBuf(0));
        para._ALIGNDATABUF::_SetLineSegCount(0);
        para._SetInvalidPos(0);
        para._SetLineCount(1);
        if (!SetRuns(para, runs))
            return false;
        std::vector<CKwzRangeTagBuf> tags;
        if (const wchar_t* text = m_block.GetAttributeNS(p, L"m:rangeTags")) {
            if (!ParseTags(text, tags))
                return KwzRaiseError(kErrorBadData);
        }
        if (!SetTags(para, NormaliseTags(std::move(tags), count)))
            return false;
        for (const Placed& placed : m_ctrls)
            para._GetCtrlCh(placed.pos)->_SetPtr(placed.ctrl);
        m_ctrls.clear();
        para._UpdateCtrlMask();
        return true;
    }

private:
    struct Placed {
        uint32_t pos;
        CPlvCtrl* ctrl;
    };

    bool ReadRun(IKWZXMLElement* run)
    {
        return ForEachChildElement(run, [&](IKWZXMLElement* child) {
            if (IsNamed(child, L"m:char"))
                return ReadChar(child);
            if (IsNamed(child, L"m:fieldEnd"))
                return ReadFieldEnd(child);
            return ReadCtrl(child);
        });
    }

    bool ReadChar(IKWZXMLElement* chars)
    {
        CKwzComPtr<IKWZXMLNode> node(chars->getFirstChild());
        for (; node; node = node->getNextSibling()) {
            const int32_t type = node->getNodeType();
            if (type == KWZXML_TEXT_NODE) {
                // Text stops at its first line break: an indented document puts one
                // before the indentation. Other control codes never become cells; only
                // the elements make controls.
                const wchar_t* text = node->getNodeValue();
                for (; text != nullptr && *text != 0 && *text != L'\n' && *text != L'\r'; ++text) {
                    if (static_cast<uint32_t>(*text) >= 32)
                        m_cells.push_back(static_cast<uint32_t>(*text));
                }
                continue;
            }
            if (type != KWZXML_ELEMENT_NODE)
                continue;
            if (IsNamed(node, L"m:tab")) {
                CPlvCtrlCh tab;
                tab._SetCtrlCh(KWZ_CH_TAB);
                std::fill(tab.m_cells + 1, tab.m_cells + KWZ_CTRL_CHAR_UNITS - 1, kSpace);
                m_cells.insert(m_cells.end(), tab.m_cells, tab.m_cells + KWZ_CTRL_CHAR_UNITS);
                continue;
            }
            for (const SimpleCtrl& entry : kSimpleCtrls) {
                if (entry.code != KWZ_CH_TAB && IsNamed(node, entry.name))
                    m_cells.push_back(entry.code);
            }
            if (IsNamed(node, L"m:ctrlChar")) {
                uint32_t code = 0;
                auto* element = dynamic_cast<IKWZXMLElement*>(static_cast<IKWZXMLNode*>(node));
                if (element && m_block.GetAttribute(element, L"m:code", code, 0u, 0u) &&
                    KwzIsCtrlInMask(code, kOneCellCtrls))
                    m_cells.push_back(code);
            }
        }
        return true;
    }

    bool ReadFieldEnd(IKWZXMLElement* element)
    {
        uint32_t kind = PLVCTRLID_FIELD_UNKNOWN;
        if (const wchar_t* type = m_block.GetAttributeNS(element, L"m:type")) {
            if (const uint32_t id = PlvGetFieldTypeID(type))
                kind = id;
        } else if (uint32_t stored = 0; m_block.GetAttribute(element, L"m:kind", stored, 0u, 0u)) {
            kind = stored;
        }
        uint32_t property = 0;
        uint32_t zOrder = 0;
        bool editable = false;
        m_block.GetAttribute(element, L"m:property", property, 0u, 0u);
        m_block.GetAttribute(element, L"m:zorder", zOrder, 0u, 0u);
        m_block.GetAttribute(element, L"m:editable", editable);
        uint32_t flags = 0;
        if (!m_block.GetAttribute(element, L"m:flags", flags, 0u, 0u))
            flags = editable ? kFieldEndEditable : 0;
        CPlvCtrlCh group;
        group._SetCtrlCh(KWZ_CH_FIELDEND);
        group._SetDWord(kFieldEndKind, (property << 24) | (kind & kFieldKindMask));
        group._SetDWord(kFieldEndFlags, flags);
        group._SetDWord(kFieldEndZOrder, zOrder);
        m_cells.insert(m_cells.end(), group.m_cells, group.m_cells + KWZ_CTRL_CHAR_UNITS);
        return true;
    }

    bool ReadCtrl(IKWZXMLElement* element)
    {
        const wchar_t* name = element->getNodeName();
        const uint32_t code = _GetPmlCtrlCh(name);
        if (code == 255)
            return true;
        uint32_t id = _GetPmlCtrlID(name);
        const bool isField = code == KWZ_CH_FIELDBEGIN;
        if (isField) {
            // The kind is required: a begin naming none is left out, as it always was.
            if (const wchar_t* type = m_block.GetAttributeNS(element, L"m:type")) {
                if (const uint32_t named = PlvGetFieldTypeID(type))
                    id = named;
            } else if (!m_block.GetAttribute(element, L"m:kind", id, 0u, 0u) || !PlvIsFieldCtrlID(id)) {
                return true;
            }
        }
        const auto pos = static_cast<uint32_t>(m_cells.size());
        CPlvCtrlCh group;
        group._SetCtrlCh(code);
        group._SetCtrlID(id);
        bool failed = false;
        CPlvCtrl* ctrl = CreateCtrl(id, failed);
        if (failed)
            return KwzRaiseError(kErrorMemory);
        if (ctrl == nullptr) {
            m_cells.insert(m_cells.end(), KWZ_CTRL_CHAR_UNITS, kSpace);
            return true;
        }
        m_cells.insert(m_cells.end(), group.m_cells, group.m_cells + KWZ_CTRL_CHAR_UNITS);
        m_ctrls.push_back({pos, ctrl});
        if (auto* field = dynamic_cast<CPlvFieldCtrl*>(ctrl); field && isField)
            ReadFieldBegin(field, element);
        const PlvXMLParentScope scope(m_block, element);
        ctrl->_XMLArchive(m_block);
        return true;
    }

    void ReadFieldBegin(CPlvFieldCtrl* field, IKWZXMLElement* element)
    {
        uint32_t value = 0;
        if (const wchar_t* code = m_block.GetAttributeNS(element, L"m:code"))
            field->_SetText(code);
        if (m_block.GetAttribute(element, L"m:attributes", value, 0u, 0u))
            field->_SetAttributes(value);
        if (m_block.GetAttribute(element, L"m:property", value, 0u, 0u))
            field->_SetFieldAttr(static_cast<uint8_t>(value));
        if (m_block.GetAttribute(element, L"m:itemID", value, 0u, 0u))
            field->_SetItemID(value);
        if (m_block.GetAttribute(element, L"m:zorder", value, 0u, 0u))
            field->_SetZOrder(value);
    }

    CKwzXMLBlock& m_block;
    IdMap m_ids;
    std::vector<uint32_t> m_cells;
    std::vector<Placed> m_ctrls;
};

}  // namespace

bool CPlvPara::_XMLArchive(CKwzXMLBlock& block, bool&)
{
    IKWZXMLElement* parent = block._GetParentElement();
    if (parent == nullptr)
        return KwzRaiseError(kErrorNoElement);
    const IdMap ids{block.GetShapeMapperCtx()};
    if (block.IsStoring())
        return ParaXMLWriter(*this, block, ids).Write(parent);
    return ParaXMLReader(block, ids).Read(*this, parent);
}
