/*
 * Gives the model tests item kinds whose class record is built per id on demand, and a picture
 * manager that answers from a map. An item passes its own id to a shared template, which returns
 * the cached record; registration hands the same records to the model, whose factory then creates
 * items of that id.
 */
#include "tests/engine/model/support/ModelTestKinds.h"

#include <map>
#include <memory>

#include <cstring>

#include "engine/text/ctrl/PlvCtrlKinds.h"

namespace {
// One class record per id for the test class T, made on first use.
template <class T>
const PLVCTRLINFO* TestInfo(uint32_t ctrlID)
{
    // Map nodes do not move on insertion, so record pointers already handed out stay valid as more
    // ids are added.
    static std::map<uint32_t, PLVCTRLINFO> records;
    auto found = records.find(ctrlID);
    if (found == records.end()) {
        PLVCTRLFACTORY factory = [](const PLVCTRLINFO* info) -> CPlvCtrl* { return new T(info->_GetCtrlID()); };
        found = records.emplace(ctrlID, PlvMakeCtrlInfo(ctrlID, factory)).first;
    }
    return &found->second;
}
}  // namespace

TestSoma::TestSoma(uint32_t ctrlID) : m_ctrlID(ctrlID) {}

const PLVCTRLINFO* TestSoma::_GetCtrlInfo() const
{
    return TestInfo<TestSoma>(m_ctrlID);
}

const PLVCTRLINFO* TestMini::_GetCtrlInfo() const
{
    return TestInfo<TestMini>(m_ctrlID);
}

const PLVCTRLINFO* TestFieldItem::_GetCtrlInfo() const
{
    return TestInfo<TestFieldItem>(m_ctrlID);
}

TestPlvBinDataManager::TestPlvBinDataManager(TestEngine& engine) : m_engine(engine)
{
    m_engine.binData = this;
}

TestPlvBinDataManager::~TestPlvBinDataManager()
{
    // Clears the slot instead of restoring an earlier manager, so two managers must not overlap on
    // one engine.
    m_engine.binData = nullptr;
}

uint32_t TestPlvBinDataManager::AddResource(const _GUID& resource, const wchar_t*)
{
    // Misses count too; they return 0 and add no reference.
    ++lookups;
    uint64_t key = 0;
    std::memcpy(&key, &resource, sizeof key);
    auto found = resources.find(key);
    return found != resources.end() ? AddRefData(found->second) : 0;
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

void RegisterItemKinds()
{
    static const bool registered = [] {
        // In ASCII this runs through digits and punctuation, 14 characters from "#so2" to "#so?";
        // skipping "#so<" leaves 13 kinds.
        for (char kind = '2'; kind <= '?'; ++kind) {
            const char id[5] = {'#', 's', 'o', kind, '\0'};
            const uint32_t ctrlID = PlvMakeCtrlID(id);
            if (ctrlID == PlvMakeCtrlID("#so<"))
                continue;
            PLVCTRLINFO::_Register(TestInfo<TestSoma>(ctrlID));
        }
        return true;
    }();
    (void)registered;
}
