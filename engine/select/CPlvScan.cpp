/*
 * Runs scans over the topics, items, paragraphs and text runs of a map, and a separate walk over
 * its topic tree. A scan takes three steps in order: a range call turns flags and saved places
 * into start and end positions, _BeginTopicScan sets the masks and starts, and the _Next calls
 * then pull results from m_scan. The record getters report where that scanner last stopped. The
 * map walk uses its own iterators and needs _BeginMapWalk before _NextMapWalk, but no range.
 */
#include "engine/select/CPlvScan.h"

#include "engine/edit/IPlvMarker.h"
#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/IPlvRange.h"
#include "engine/select/PlvPositionMoves.h"
#include "engine/text/para/CKwzPara.h"

namespace {
// The flags word holds the end mode in bits 0 to 7, the start mode in bits 8 to 15, the relation
// in bits 16 to 19 and the order in bits 24 and 25. For example, 0x02010000 gives order 2 and
// relation 1.
constexpr uint32_t kOrderShift = 24;
constexpr uint32_t kRelationShift = 16;
constexpr uint32_t kBackward = 1u << 28;
constexpr uint32_t kIgnoreCollapse = 1u << 29;
constexpr uint32_t kLastPosText = 1u << 30;
constexpr uint32_t kLevelOrder = 2;
constexpr uint32_t kEnterAll = 0xFFFFFFFF;
}  // namespace

CPlvScan::CPlvScan(IPlvMarker* marker) : m_marker(marker)
{
    // Both objects always describe where the scanner last stopped, read live.
    m_textInfo.AddRef();
    // The scanner keeps a reference of its own on both embedded objects, so a caller that pairs
    // its AddRef and Release does not give up the last one.
    m_topicInfo.AddRef();
    // These are addresses inside m_scan, so they hold only as long as this object stays in place.
    m_textInfo._Set(static_cast<const CPlvListPos*>(&m_scan._GetRetPos()._GetListPos()), true);
    m_topicInfo._Set(&m_scan._GetRetPos()._GetNervePos(), true);
}

CPlvScan::~CPlvScan() = default;

// Offers no interface for any id; the out pointer is still set to null, as COM expects on failure.
PRESULT CPlvScan::QueryInterface(const _GUID&, void** object)
{
    if (object != nullptr)
        *object = nullptr;
    return KWZ_E_NOINTERFACE;
}

IPlvRange* CPlvScan::_GetRange() const
{
    return m_marker != nullptr ? m_marker->_GetRange() : nullptr;
}

// The map the caret stands in comes first; the marker's own root serves only when there is no
// range or the caret has no container.
CPlvRootNerve* CPlvScan::_GetScanRoot() const
{
    IPlvRange* range = _GetRange();
    CPlvNerve* nerve = range != nullptr ? range->_GetTopicPos()->_GetNervePos()._GetNerve() : nullptr;
    if (nerve != nullptr)
        return nerve->_GetRootNerve();
    return m_marker != nullptr ? m_marker->_GetRootNerve() : nullptr;
}

// The scan options are set before the range is worked out. When the call returns false the old
// range remains, but the new options are already in place.
bool CPlvScan::_SetTopicRange(uint32_t flags, const tagPLVTOPICPOS* start, const tagPLVTOPICPOS* end)
{
    const uint32_t relation = (flags >> kRelationShift) & 0xF;
    m_scan._SetScanOrder(((flags >> kOrderShift) & 3) == kLevelOrder ? 2 : 0);
    // Relation values other than 1 and 2 are passed to the scanner as 0.
    m_scan._SetScanRelation(relation == 1 || relation == 2 ? relation : 0);
    m_scan._SetBackward((flags & kBackward) != 0);
    m_scan._SetIgnoreCollapse((flags & kIgnoreCollapse) != 0);
    const bool lastPosText = (flags & kLastPosText) != 0;
    m_scan._SetScanLastPosText(lastPosText);

    CPlvRootNerve* root = _GetScanRoot();
    IPlvRange* range = _GetRange();
    if (root == nullptr || range == nullptr)
        return false;
    const CPlvTopicPos2& caret = *range->_GetTopicPos();
    // A saved record names a place of this map; a stale one falls back to the map's start.
    // A record that also names a text place is not read yet: refused rather than guessed.
    auto fromRecord = [root](const tagPLVTOPICPOS* record, CPlvTopicPos2& pos) {
        // Also covers a null record, so a record mode without its record fails the whole call.
        if (record == nullptr || record->m_text.m_listID != -1)
            return false;
        pos._Clear();
        return PlvNervePosFromTopicPos(pos._GetNervePos(), root, record->m_nerve, false);
    };

    const uint32_t startMode = (flags >> 8) & 0xFF;
    CPlvTopicPos2 from;
    if (startMode == PLVSCANRANGE_CARET)
        from = caret;
    else if (startMode == PLVSCANRANGE_RECORD) {
        if (!fromRecord(start, from))
            return false;
    } else if (startMode == PLVSCANRANGE_HEAD)
        from._SetCaretBegin(root);
    else
        return false;

    uint32_t endMode = flags & 0xFF;
    // With a relation given, the end of the branch is widened to the end of the map.
    if (endMode == PLVSCANRANGE_BRANCH_END && relation != 0)
        endMode = PLVSCANRANGE_MAP_END;
    CPlvTopicPos2 to;
    if (endMode == 0) {
        to._GetNervePos() = caret._GetNervePos();
        // End mode 0 places the end one step past the caret, whichever start mode was chosen.
        PlvNervePosNext(to._GetNervePos(), 0, 0);
    } else if (endMode == PLVSCANRANGE_RECORD) {
        if (!fromRecord(end, to))
            return false;
    } else if (endMode == PLVSCANRANGE_BRANCH_END) {
        // From the map's start, the branch mode ends at the caret; from any other start it ends at
        // the last position of the topic where the range begins.
        if (startMode == PLVSCANRANGE_HEAD)
            to = caret;
        else {
            const CPlvNervePos& at = from._GetNervePos();
            PlvTopicPos2SetLastPos(to, at._GetNerve(), at._GetNeuron(), lastPosText);
        }
    } else if (endMode == PLVSCANRANGE_MAP_END)
        PlvTopicPos2SetLastPos(to, root, nullptr, lastPosText);
    else
        return false;
    m_scan._SetRangeTopic(from, to, 0);
    return true;
}

bool CPlvScan::_SetTopicRangeByNerve(uint32_t flags, const tagPLVNERVEPOS* start, const tagPLVNERVEPOS* end)
{
    tagPLVTOPICPOS from{};
    tagPLVTOPICPOS to{};
    // Zeroed records would name text list 0, and _SetTopicRange refuses records with a text place,
    // so both are marked as having none.
    from.m_text.m_listID = -1;
    to.m_text.m_listID = -1;
    if (start != nullptr)
        from.m_nerve = *start;
    if (end != nullptr)
        to.m_nerve = *end;
    // A missing place is passed on as null, not as an empty record, so that a record mode is
    // refused.
    return _SetTopicRange(flags, start != nullptr ? &from : nullptr, end != nullptr ? &to : nullptr);
}

// Moves only the end and keeps the start, so a range must have been set before. A stale topic
// resolves to the map's start, as in _SetTopicRange.
bool CPlvScan::_SetTopicRangeEnd(const tagPLVNERVEPOS* topic)
{
    CPlvRootNerve* root = _GetScanRoot();
    CPlvNervePos at;
    if (topic == nullptr || root == nullptr || !PlvNervePosFromTopicPos(at, root, *topic, false))
        return false;
    CPlvTopicPos2 to;
    PlvTopicPos2SetLastPos(to, at._GetNerve(), at._GetNeuron(), m_scan._GetScanLastPosText());
    const CPlvTopicPos2 from = m_scan._GetStartPos();
    m_scan._SetRangeTopic(from, to, 0);
    return true;
}

bool CPlvScan::_BeginTopicScan(uint32_t topicEnter, uint32_t itemFilter, uint32_t ctrlEnter, uint32_t ctrlFilter)
{
    // The topic's own item is never entered as an item; whatever the masks name is.
    m_scan._SetEnterMaskNerve(topicEnter & ~1u, kEnterAll);
    m_scan._SetEnterMask(ctrlEnter, kEnterAll);
    return m_scan._StartScan(itemFilter, ctrlFilter);
}

CPlvSomaComponent* CPlvScan::_NextTopic()
{
    return m_scan._EnumNeuron();
}

CPlvSomaComponent* CPlvScan::_NextSoma()
{
    return m_scan._EnumSoma();
}

// The count takes in the paragraph's last cell, its end mark, which _NextText leaves out when a
// run goes on. At the end of the scan count is not written.
const uint32_t* CPlvScan::_NextPara(uint32_t* count)
{
    CKwzPara* para = m_scan._EnumPara();
    if (para == nullptr)
        return nullptr;
    if (count != nullptr)
        *count = para->_GetCharCount();
    return para->_GetTextBuf(0);
}

void CPlvScan::_GetRetTopicPos(tagPLVTOPICPOS* record)
{
    _GetRetNervePos(&record->m_nerve);
    _GetRetTextPos(&record->m_text);
}

void CPlvScan::_GetRetNervePos(tagPLVNERVEPOS* record)
{
    m_topicInfo._GetTopicPos(record);
}

void CPlvScan::_GetRetTextPos(tagPLVTEXTPOS* record)
{
    m_textInfo._GetTextPos(record);
}

// Passes no saved places, so a code whose start or end mode asks for a record returns false.
bool CPlvScan::_Start(uint32_t code)
{
    return _SetTopicRangeByNerve(code, nullptr, nullptr);
}

// Begins the topic scan of the range _Start set; a scan that cannot begin reads no text.
void CPlvScan::_SetEnterMask(uint32_t enterMask, uint32_t childMask)
{
    _BeginTopicScan(enterMask, childMask, 0, 0);
}

// The text is built in m_text, so the returned pointer is good only until the next call. Both out
// pointers must be valid; they are written only on success.
bool CPlvScan::_NextText(const wchar_t** text, uint32_t* count)
{
    CPlvListPos from;
    CPlvListPos to;
    if (!m_scan._EnumText(&from, &to) || from._GetPara() == nullptr)
        return false;
    const CKwzPara* para = from._GetPara();
    // A run that goes on into a later paragraph ends before this paragraph's last cell,
    // its end mark.
    const uint32_t last = para->_GetCharCount() > 0 ? para->_GetCharCount() - 1 : 0;
    // With 6 cells, a run from index 2 into a later paragraph stops at 5 and yields cells 2, 3 and
    // 4. If the start is not before the stop, the text is empty and the call still returns true.
    const uint32_t stop = to._GetPara() == para ? to._GetPos() : last;
    m_text.clear();
    for (uint32_t index = from._GetPos(); index < stop; ++index)
        m_text.push_back(static_cast<wchar_t>(para->_GetChar(index)));
    *text = m_text.c_str();
    *count = static_cast<uint32_t>(m_text.size());
    return true;
}

bool CPlvScan::_BeginMapWalk()
{
    CPlvRootNerve* root = m_marker != nullptr ? m_marker->_GetRootNerve() : nullptr;
    m_walkParent = nullptr;
    m_walkTopic = nullptr;
    if (root == nullptr) {
        // Both iterators get the same value, so _NextMapWalk ends at once.
        m_walk = m_walkEnd = CPlvNeuronTreeT::pre_order_iterator();
        return false;
    }
    const CPlvNeuronTreeT& tree = root->_GetTree();
    m_walk = tree.pre_order_begin();
    m_walkEnd = tree.pre_order_end();
    // The walk stands on the tree's root node, which holds no topic; the first
    // _NextMapWalk reaches the central topic.
    return tree._GetNeuronCount() != 0;
}

bool CPlvScan::_NextMapWalk()
{
    // Keeps a finished walk from stepping past the end when it is called again.
    if (m_walk == m_walkEnd)
        return false;
    ++m_walk;
    if (m_walk == m_walkEnd) {
        m_walkParent = m_walkTopic = nullptr;
        return false;
    }
    m_walkTopic = *m_walk;
    const auto* parent = m_walk.node()->parent();
    // The central topic hangs from the node without a topic, so its parent is reported as null.
    m_walkParent = parent != nullptr && parent->get() != nullptr ? *parent->get() : nullptr;
    return true;
}
