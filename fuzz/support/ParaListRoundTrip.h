// The round trips of the text-list harnesses: a list read from the fuzz input in the
// record form or the XML form must hold what any accepted list holds (ParaListChecks),
// and must write and read back, in the same form, to a list of the same paragraphs
// (cells, control objects, runs and tags) and properties.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/text/coldef/CPlvColDef.h"
#include "engine/text/ctrl/CPlvCtrlCh.h"
#include "engine/text/field/PlvFieldKinds.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/para/CKwzPara.h"
#include "fuzz/support/ParaListChecks.h"
#include "fuzz/support/SharedFontServices.h"
#include "fuzz/support/XmlRoundTrip.h"
#include "params/sets/CKwzParameterSet.h"
#include "storage/archive/CKwzDataBlock.h"
#include "storage/stream/CKwzMemFile.h"
#include "storage/stream/KwzThrowMode.h"
#include "tests/engine/text/support/ParaIOFixtures.h"
#include "tests/engine/text/support/ParaShapeEnv.h"
#include "tests/engine/text/support/PlvListDoubles.h"
#include "tests/storage/support/RecordBlockBytes.h"

// A list kind whose paragraphs and controls go back to the tables when it ends. Lists
// are read as they are made, without _Init, whose head paragraph a read would keep.
template <class Kind>
struct FuzzList : Kind {
    ~FuzzList() override { this->_ReleaseList(nullptr); }
};

// Everything of the paragraphs both stored forms keep, and the list's properties.
inline bool SameLists(CPlvList& a, CPlvList& b)
{
    CKwzParameterSet mine(KwzCreateParameterSet(1), false);
    CKwzParameterSet theirs(KwzCreateParameterSet(1), false);
    FuzzCheck(a._GetProperty(&mine) && b._GetProperty(&theirs));
    return DescribeList(a) == DescribeList(b) && mine.IsEquivalent(theirs, nullptr) &&
           theirs.IsEquivalent(mine, nullptr);
}

// The record form: reads the bytes into list; false when refused (a failure thrown in
// throw mode counts as refused).
inline bool ReadListRecords(CPlvList& list, CPlvCtrl* owner, const uint8_t* data, size_t size)
{
    BlockReader reader(Bytes(data, data + size));
    try {
        return list._Archive(*reader, owner);
    } catch (uint32_t) {
        return false;
    }
}

template <class List>
void CheckListRecords(const uint8_t* data, size_t size, CPlvCtrl* owner)
{
    List list;
    if (!ReadListRecords(list, owner, data, size))
        return;
    CheckParaList(list);
    const Bytes bytes = WrittenBlock([&](CKwzDataBlock& block) { FuzzCheck(list._Archive(block, owner)); });
    List again;
    FuzzCheck(ReadListRecords(again, owner, bytes.data(), bytes.size()));
    CheckParaList(again);
    FuzzCheck(SameLists(again, list));
}

// Whether a paragraph of the list holds a shape object.
inline bool HoldsShapeObject(const CPlvList& list)
{
    CKwzPara* head = list._GetHeadPara();
    for (CKwzPara* para = head; para != nullptr;) {
        if (para->_CtrlExist(KWZ_CH_SHAPEOBJ))
            return true;
        para = para->_GetNext();
        if (para == head)
            break;
    }
    return false;
}

// The XML form: reads the "m:paraList" below the input's document element. Shape objects
// have no XML form of their own, so a list that holds one does not come back the same.
template <class List>
void CheckListXml(XmlTestDoc& input, CPlvCtrl* owner)
{
    List list;
    input.block._SetParentElement(input.root);
    try {
        if (!list._SerializePLVX(input.block, owner))
            return;
    } catch (uint32_t) {
        return;
    }
    CheckParaList(list);
    XmlTestDoc out;
    FuzzCheck(list._SerializePLVX(out.block, owner));
    out.block.SetAccessMode(1);
    List again;
    FuzzCheck(again._SerializePLVX(out.block, owner));
    CheckParaList(again);
    FuzzCheck(HoldsShapeObject(list) || SameLists(again, list));
}

// What every list harness runs in: the field and column kinds registered, the shape
// tables of one input, the throw mode of a load and an owner control.
class ListFuzzEnv {
public:
    ListFuzzEnv() : m_previous(KwzSetThrowMode(true)), m_shapes(SharedFontServices())
    {
        static const bool registered = PlvRegisterFieldKinds() && PlvRegisterColDef();
        FuzzCheck(registered);
    }
    ~ListFuzzEnv() { KwzSetThrowMode(m_previous); }
    ListFuzzEnv(const ListFuzzEnv&) = delete;
    ListFuzzEnv& operator=(const ListFuzzEnv&) = delete;

    TestOwner owner;

private:
    bool m_previous;
    ParaShapeEnv m_shapes;
};

// The record form of each list kind in turn.
template <class... Lists>
void FuzzListRecords(const uint8_t* data, size_t size)
{
    ListFuzzEnv env;
    (CheckListRecords<Lists>(data, size, &env.owner), ...);
}

// The XML form of each list kind in turn, the bytes as document text.
template <class... Lists>
void FuzzListXml(const uint8_t* data, size_t size)
{
    XmlFuzzInput input(data, size);
    if (!input.root)
        return;
    ListFuzzEnv env;
    (CheckListXml<Lists>(input, &env.owner), ...);
}
