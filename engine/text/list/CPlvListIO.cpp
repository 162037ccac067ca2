// The stored forms of a text list and its copy: record 122 with the kind's fields and
// the GUID, followed by every paragraph's records; the XML element "m:paraList" with
// the kind's attributes and one "m:p" per paragraph; and the copy of paragraphs that
// the owners' clones use.
#include "engine/text/list/CPlvList.h"

#include <vector>

#include "engine/text/ctrl/PlvXMLParentScope.h"
#include "engine/text/para/CPlvPara.h"
#include "foundation/CKwzComPtr.h"
#include "foundation/KwzPlatform.h"
#include "storage/archive/CKwzDataBlock.h"
#include "storage/archive/CKwzXMLBlock.h"
#include "storage/stream/KwzThrowMode.h"

namespace {

constexpr uint32_t kTagList = 122;
constexpr uint32_t kErrorMemory = 2;
constexpr uint32_t kErrorNoElement = 10;

// A paragraph that never joined the list: its controls go with it.
void Discard(CPlvPara* para)
{
    para->_ReleaseCtrls(nullptr, 0, para->_GetCharCount());
    delete para;
}

// Creates a paragraph of the list's class and lets read fill it; a paragraph that fails
// or throws is destroyed. Null when it fails.
template <class Read>
CPlvPara* ReadPara(CPlvList& list, Read read)
{
    CKwzPara* created = list._CreatePara();
    if (created == nullptr) {
        KwzRaiseError(kErrorMemory);
        return nullptr;
    }
    auto* para = static_cast<CPlvPara*>(created);
    bool ok = false;
    try {
        ok = read(*para);
    } catch (...) {
        Discard(para);
        throw;
    }
    if (!ok) {
        Discard(para);
        return nullptr;
    }
    return para;
}

}  // namespace

void CPlvList::_ArchiveProperty(CKwzDataBlock& block, CPlvCtrl* parentCtrl)
{
    if (parentCtrl == nullptr)
        return;
    if (block.IsStoring()) {
        _UpdateParaInfo();
        const CKwzPara* last = _GetLastPara();
        block << static_cast<int32_t>(last != nullptr ? last->_GetParaNum() + 1 : 0);
        return;
    }
    // Reading stops at the paragraph marked last, not after a count.
    int32_t count = 0;
    block >> count;
    _SetParentCtrl(parentCtrl);
}

void CPlvList::_XMLArchiveProperty(CKwzXMLBlock& block, CPlvCtrl* parentCtrl)
{
    if (parentCtrl == nullptr)
        return;
    if (block.IsStoring())
        _UpdateParaInfo();
    else
        _SetParentCtrl(parentCtrl);
}

bool CPlvList::_Archive(CKwzDataBlock& block, CPlvCtrl* parentCtrl)
{
    if (block.IsStoring()) {
        block.IncLevel();
        block.BeginRecord(kTagList);
        _ArchiveProperty(block, parentCtrl);
        block << _GetListUUID();
        block.EndRecord();
        block.DecLevel();
        block.IncLevel();
        _ArchiveProperty(block, nullptr);
        block.DecLevel();
        CKwzPara* head = _GetHeadPara();
        if (head == nullptr) {
            // A list is read until a paragraph marked last: without one the record
            // could not be read back.
            CPlvPara empty;
            bool isLast = true;
            return empty._Reset() ? empty._Archive(block, isLast) : KwzRaiseError(kErrorMemory);
        }
        CKwzPara* last = head->_GetPrev();
        for (CKwzPara* para = head;; para = para->_GetNext()) {
            bool isLast = para == last;
            if (!static_cast<CPlvPara*>(para)->_Archive(block, isLast))
                return false;
            if (para == last)
                return true;
        }
    }

    block.IncLevel();
    if (block.ReadRecord(kTagList) != kTagList) {
        block.DecLevel();
        return false;
    }
    _ArchiveProperty(block, parentCtrl);
    _GUID guid{};
    block >> guid;
    _SetListUUID(guid);
    const bool ended = block.EndRecord();
    block.DecLevel();
    if (!ended)
        return false;
    block.IncLevel();
    _ArchiveProperty(block, nullptr);
    block.DecLevel();
    _SetUpdateFlags(KWZ_LISTUPDATE_PARAINFO | KWZ_LISTUPDATE_SECTIONS);

    CKwzPara* previous = _GetLastPara();
    for (bool isLast = false; !isLast;) {
        CPlvPara* para = ReadPara(*this, [&](CPlvPara& read) { return read._Archive(block, isLast); });
        if (para == nullptr)
            return false;
        para->_OnLoaded();
        _InsertPara(nullptr, previous, para);
        previous = para;
    }
    return true;
}

bool CPlvList::_SerializePLVX(CKwzXMLBlock& block, CPlvCtrl* parentCtrl)
{
    IKWZXMLElement* parent = block._GetParentElement();
    if (parent == nullptr)
        return KwzRaiseError(kErrorNoElement);
    if (block.IsStoring()) {
        CKwzComPtr<IKWZXMLElement> element(block.CreateElementNS(L"m:paraList"));
        if (!element)
            return KwzRaiseError(kErrorMemory);
        block.SetAttributeUUID(element, L"m:uuid", _GetListUUID());
        parent->appendChild(element);
        const PlvXMLParentScope scope(block, element);
        _XMLArchiveProperty(block, parentCtrl);
        CKwzPara* head = _GetHeadPara();
        if (head == nullptr)
            return true;
        CKwzPara* last = head->_GetPrev();
        for (CKwzPara* para = head;; para = para->_GetNext()) {
            bool isLast = para == last;
            block._SetParentElement(element);
            if (!static_cast<CPlvPara*>(para)->_XMLArchive(block, isLast))
                return false;
            if (para == last)
                return true;
        }
    }

    CKwzComPtr<IKWZXMLElement> element(CKwzXMLBlock::_FindChildElement(parent, L"m:paraList"));
    if (!element)
        return true;
    _GUID guid{};
    if (block.GetAttributeUUID(element, L"m:uuid", guid))
        _SetListUUID(guid);
    {
        const PlvXMLParentScope scope(block, element);
        _XMLArchiveProperty(block, parentCtrl);
    }
    CKwzPara* previous = _GetLastPara();
    CKwzComPtr<IKWZXMLElement> child(CKwzXMLBlock::_FindChildElement(element, L"m:p"));
    for (; child; child = CKwzXMLBlock::_FindNextSiblingElement(child, L"m:p")) {
        CPlvPara* para = ReadPara(*this, [&](CPlvPara& read) {
            const PlvXMLParentScope scope(block, child);
            bool isLast = false;
            return read._XMLArchive(block, isLast);
        });
        if (para == nullptr)
            return false;
        _InsertPara(nullptr, previous, para);
        previous = para;
    }
    return true;
}

// ---- Copy ----------------------------------------------------------------------------------

bool CPlvList::_CopyFrom(CPlvRootNerveCtx* ctx, const CPlvList* source, CPlvCtrl* parentCtrl)
{
    if (!_CopyProperty(ctx, source, parentCtrl))
        return false;
    CKwzPara* after = _GetHeadPara();
    CKwzPara* first = source->_GetHeadPara();
    return first == nullptr || _CopyList(ctx, after, source, first, source->_GetLastPara());
}

bool CPlvList::_CopyList(CPlvRootNerveCtx* ctx, CKwzPara*& after, const CPlvList* source, CKwzPara* first,
                         CKwzPara* last)
{
    return _CopyParaRange(ctx, after, source, first, 0, last, last->_GetCharCount());
}

bool CPlvList::_CopyParaRange(CPlvRootNerveCtx* ctx, CKwzPara*& after, const CPlvList* source, CKwzPara* first,
                              uint32_t start, CKwzPara* last, uint32_t end)
{
    // The paragraphs are taken before any copy is linked, so a range copied into its own
    // list never meets its copies.
    std::vector<CKwzPara*> paras;
    for (CKwzPara* para = first;; para = para->_GetNext()) {
        paras.push_back(para);
        if (para == last)
            break;
        // A last paragraph that does not follow first in the source would never come.
        if (para->_GetNext() == source->_GetHeadPara())
            return false;
    }
    for (CKwzPara* para : paras) {
        const uint32_t from = para == first ? start : 0;
        const uint32_t to = para == last ? end : para->_GetCharCount();
        CPlvPara* copy = static_cast<CPlvPara*>(para)->_CopyRange(ctx, from, to);
        if (copy == nullptr)
            return false;
        _InsertPara(ctx, after, copy);
        after = copy;
    }
    return true;
}
