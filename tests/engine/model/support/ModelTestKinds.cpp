#include "tests/engine/model/support/ModelTestKinds.h"

#include <map>
#include <memory>

#include "engine/text/PlvCtrlKinds.h"

namespace {
CPlvCtrl* MakeTestSoma(const PLVCTRLINFO* info)
{
    return new TestSoma(info->_GetCtrlID());
}
}  // namespace

TestSoma::TestSoma(uint32_t ctrlID) : m_ctrlID(ctrlID) {}

const PLVCTRLINFO* TestSoma::_GetCtrlInfo() const
{
    static std::map<uint32_t, PLVCTRLINFO> records;
    auto found = records.find(m_ctrlID);
    if (found == records.end())
        found = records.emplace(m_ctrlID, PlvMakeCtrlInfo(m_ctrlID, MakeTestSoma)).first;
    return &found->second;
}

bool TestSoma::_Layout(CPlvSomaPlacement*, int32_t, int32_t, CKwzSize* size, bool, void*)
{
    const CKwzRect box = _GetRect(0);
    *size = CKwzSize(box.Width(), box.Height());
    return true;
}

void TestSoma::_CreateMappingData()
{
    auto record = std::make_unique<PLVMAPPINGDATA>();
    PLVMAPPINGDATA::MappingDataInit(record.get(), &m_diagrams, 0, 0, 0);
    m_mappingData.push_back(std::move(record));
}

void RegisterTestTextBox()
{
    static const PLVCTRLINFO textBox = PlvMakeCtrlInfo(PLVCTRLID_TEXTBOX, MakeTestSoma);
    PLVCTRLINFO::_Register(&textBox);
}
