// Drives one undo manager through an arbitrary sequence of recording, grouping, undo,
// redo, trimming, marking, joining, branching and suspension, over items whose undo and
// redo answer from the input. After every operation the position stays within the
// history; an undo calls Undo on exactly the items it steps back over, last first, a redo
// calls Redo on those it steps over, first first, and no other operation calls either;
// an undo over items alone fails exactly when one of them failed. Every 64 operations and
// at the end the kept step counts equal a fresh count (a fresh count walks the whole
// history, so counting after every operation would make a long input quadratic). At the
// end every group closes back to level 0 and every item has been released exactly once.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/undo/CPlvUndoManager.h"
#include "engine/undo/PLVUNDOITEMINFO.h"
#include "foundation/BaseComObject.h"

namespace {

int g_alive = 0;

class FuzzItem;

// The items' Undo and Redo calls, in order.
struct Call {
    FuzzItem* item;
    bool undo;
    bool operator==(const Call&) const = default;
};
std::vector<Call> g_calls;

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
    bool Undo(IPlvMarker*) override
    {
        g_calls.push_back({this, true});
        return UndoAnswer();
    }
    bool Redo(IPlvMarker*, uint8_t) override
    {
        g_calls.push_back({this, false});
        return (m_answers & 2) != 0;
    }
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
    bool ChangesNothing(IPlvMarker*) override { return (m_answers & 0x80) != 0; }
    // What Undo answers, without a call.
    bool UndoAnswer() const { return (m_answers & 1) != 0; }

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

constexpr size_t kRecountEvery = 64;

void CheckCounts(CPlvUndoManager& manager)
{
    const int32_t undoable = manager._GetUndoableSteps();
    const int32_t total = manager._GetTopLevelCount();
    Check(manager.RecountSteps() == total);
    Check(manager._GetUndoableSteps() == undoable);
    Check(manager.GetUndoCount() >= 0 && manager.GetRedoCount() >= 0);
}

// The calls a move of the position from one place to another makes: Undo on the items
// stepped back over, last first, or Redo on those stepped over, first first. Whether
// every element passed holds an item of this harness is left in onlyItems.
std::vector<Call> ExpectedCalls(CPlvUndoManager& manager, int32_t from, int32_t to, bool& onlyItems)
{
    std::vector<Call> calls;
    onlyItems = true;
    const bool undo = to < from;
    CPlvUndoHistory::Subtree* walk = nullptr;
    int32_t start = 0;
    for (int32_t k = 0; k < (undo ? from - to : to - from); ++k) {
        const int32_t index = undo ? from - 1 - k : from + k;
        auto* item = dynamic_cast<FuzzItem*>(manager.ElementAtIterator(index, walk, start).GetUndoItem());
        onlyItems = onlyItems && item != nullptr;
        if (item != nullptr)
            calls.push_back({item, undo});
    }
    return calls;
}

bool AllSucceeded(const std::vector<Call>& calls)
{
    for (const Call& call : calls)
        if (!call.item->UndoAnswer())
            return false;
    return true;
}

// An undo or redo called exactly the items it passed; an undo over items alone answers
// whether all of them succeeded.
void CheckMove(CPlvUndoManager& manager, int32_t from, bool isUndo, bool result)
{
    bool onlyItems = true;
    Check(g_calls == ExpectedCalls(manager, from, manager._GetPosition(), onlyItems));
    if (isUndo && manager._GetPosition() < from && onlyItems)
        Check(result == AllSucceeded(g_calls));
}

void Run(CPlvUndoManager& manager, const uint8_t* data, size_t size)
{
    int32_t opened = 0;
    for (size_t at = 0; at + 1 < size; at += 2) {
        const uint8_t op = data[at] % 16;
        const uint8_t arg = data[at + 1];
        const int32_t from = manager._GetPosition();
        g_calls.clear();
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
            case 4: CheckMove(manager, from, true, manager.UndoSteps(nullptr, arg % 5)); break;
            case 5: CheckMove(manager, from, false, manager.RedoSteps(nullptr, arg % 5)); break;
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
            default: {
                const bool undo = arg % 2 == 0;
                CheckMove(manager, from, undo, manager.GoToUndoID(arg % 9 == 8 ? PLVUNDOID_NONE : arg % 8, undo));
                break;
            }
        }
        Check(manager._GetPosition() >= 0 && manager._GetPosition() <= manager._GetItemCount());
        Check(op == 4 || op == 5 || op == 15 || g_calls.empty());
        if ((at / 2 + 1) % kRecountEvery == 0)
            CheckCounts(manager);
    }
    CheckCounts(manager);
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
