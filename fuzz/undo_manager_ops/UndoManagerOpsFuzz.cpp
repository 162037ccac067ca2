// Drives one undo manager through an arbitrary sequence of recording, grouping, undo,
// redo, trimming, marking, joining, branching and suspension, over items whose undo and
// redo answer from the input. After every operation the position stays within the
// history and the kept step counts equal a fresh count; at the end every group closes
// back to level 0 and every item has been released exactly once.
#include <cstdint>
#include <cstdlib>

#include "engine/undo/CPlvUndoManager.h"
#include "engine/undo/PLVUNDOITEMINFO.h"
#include "foundation/BaseComObject.h"

namespace {

int g_alive = 0;

class FuzzItem : public BaseComObjectRoot, public IPlvUndoItem {
public:
    FuzzItem(uint8_t answers, uint64_t id) : m_answers(answers), m_id(id) { ++g_alive; }
    ~FuzzItem() override { --g_alive; }

    PRESULT QueryInterface(const _GUID&, void** object) override
    {
        *object = nullptr;
        return KWZ_E_NOINTERFACE;
    }
    uint64_t AddRef() override { return static_cast<uint64_t>(InternalAddRef()); }
    uint64_t Release() override
    {
        const int64_t count = InternalRelease();
        if (count < 0)
            std::abort();
        if (count == 0)
            delete this;
        return static_cast<uint64_t>(count);
    }
    uint32_t GetTypeCode() override { return (m_answers & 0x40) != 0 ? PLVUNDO_SHAPEOBJECTPOSSIZECON : 0x66757A7A; }
    bool IsReservedFirst() override { return false; }
    bool Undo(IPlvMarker*) override { return (m_answers & 1) != 0; }
    bool Redo(IPlvMarker*, uint8_t) override { return (m_answers & 2) != 0; }
    bool IsReservedSecond() override { return true; }
    bool Merge(IPlvSheet*, IPlvUndoItem* newer) override { return (m_answers & 4) != 0 && newer->IsMergeable(); }
    bool IsMergeable() override { return (m_answers & 4) != 0; }
    bool IsTransformWorkingitem() override { return m_transform; }
    void SetTransformWorkingitem(bool on) override { m_transform = on; }
    bool IsSkipAxonRun() override { return (m_answers & 8) != 0; }
    void SetSkipAxonRun(bool) override {}
    bool IsSkipSublistSync() override { return (m_answers & 0x10) != 0; }
    void SetSkipSublistSync(bool) override {}
    bool IsReservedThird() override { return false; }
    bool IsReservedFourth() override { return true; }
    uint64_t NewUndoID() override { return m_id; }
    uint64_t NewUndoIDInGroup(uint32_t) override { return m_id; }
    uint64_t GetUndoID() override { return m_id; }
    bool IsBranchItem() override { return m_branch; }
    void SetBranchItem(bool on) override { m_branch = on; }
    CKwzComPtr<IPlvWorkingItem> GetWorkingItem() override { return {}; }
    bool IsAxonRunItem() override { return (m_answers & 0x20) != 0; }
    bool IsSublistSyncItem() override { return false; }
    bool GetDisplayName(wchar_t* buffer, int32_t capacity) override
    {
        if (capacity > 0)
            buffer[0] = L'\0';
        return true;
    }
    void SetUndoGroup(uint32_t) override {}

private:
    uint8_t m_answers;
    uint64_t m_id;
    bool m_transform = true;
    bool m_branch = false;
};

void Check(bool holds)
{
    if (!holds)
        std::abort();
}

void CheckCounts(CPlvUndoManager& manager)
{
    Check(manager._GetPosition() >= 0 && manager._GetPosition() <= manager._GetItemCount());
    const int32_t undoable = manager._GetUndoableSteps();
    const int32_t total = manager._GetTopLevelCount();
    Check(manager.RecountSteps() == total);
    Check(manager._GetUndoableSteps() == undoable);
    Check(manager.GetUndoCount() >= 0 && manager.GetRedoCount() >= 0);
}

void Run(CPlvUndoManager& manager, const uint8_t* data, size_t size)
{
    int32_t opened = 0;
    for (size_t at = 0; at + 1 < size; at += 2) {
        const uint8_t op = data[at] % 16;
        const uint8_t arg = data[at + 1];
        switch (op) {
            case 0:
                manager.BeginRecord();
                ++opened;
                break;
            case 1:
                manager.EndRecord();
                opened = opened > 0 ? opened - 1 : 0;
                break;
            case 2:
            case 3: {
                IPlvUndoItem* item = new FuzzItem(arg, arg % 8);
                item->AddRef();
                manager.AddItem(item);
                break;
            }
            case 4: manager.UndoSteps(nullptr, arg % 5); break;
            case 5: manager.RedoSteps(nullptr, arg % 5); break;
            case 6: manager.TrimSteps(arg % 4 == 3 ? -1 : arg % 4); break;
            case 7: manager.TrimBeforeUndoID(arg % 8); break;
            case 8: manager.MarkPosition(); break;
            case 9: manager.JoinSteps(arg % 4); break;
            case 10: {
                IPlvUndoItem* item = new FuzzItem(arg, arg % 8);
                item->AddRef();
                manager.InsertBranchItem(item, arg % 2);
                item->Release();
                break;
            }
            case 11: manager.SelectBranch(arg % 8); break;
            case 12: manager.SuspendRecord(arg % 2 == 0); break;
            case 13: manager.SetTransformMode(arg % 2 == 0); break;
            case 14: manager.AddAxonRunNullItem(arg % 8); break;
            default: manager.GoToUndoID(arg % 9 == 8 ? PLVUNDOID_NONE : arg % 8, arg % 2 == 0); break;
        }
        CheckCounts(manager);
    }
    while (opened-- > 0)
        manager.EndRecord();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        CPlvUndoManager manager(nullptr);
        Run(manager, data, size);
    }
    Check(g_alive == 0);
    return 0;
}
