// The engine's binary-data manager for tests that need only its reference counting (and
// resource look-ups they answer themselves): every payload operation finds nothing.
#pragma once

#include "engine/book/IPlvBinDataManager.h"
#include "tests/params/support/TestBinDataManager.h"

// Stands in for the binary-data manager where a test needs just its reference counting, which it
// takes from the TestBinDataManagerOf base over the engine's interface. The overrides here keep no
// state: look-ups answer 0, null or false, additions hand out id 0, and setters drop what they are
// given. A test that needs a real answer, such as a resource look-up, derives from this class and
// overrides that one method.
class StubPlvBinDataManager : public TestBinDataManagerOf<IPlvBinDataManager> {
public:
    uint32_t AddLinkFile(const wchar_t*) override { return 0; }
    uint32_t AddEmbeddedFile(const wchar_t*, uint32_t) override { return 0; }
    uint32_t AddTakenFile(const wchar_t*, uint32_t) override { return 0; }
    // Returns without writing to the caller's buffer, so the buffer holds nothing usable after a
    // false.
    bool GetCurrentFile(uint32_t, wchar_t*) override { return false; }
    // Unlike the neighbouring getters this answers all bits set, not 0, so a caller can't take the
    // answer for type 0.
    uint32_t GetDataType(uint32_t) override { return 0xFFFFFFFF; }
    uint32_t GetDataFlags(uint32_t) override { return 0; }
    void SetDataFlags(uint32_t, uint32_t) override {}
    void SetModified(uint32_t, bool) override {}
    uint32_t GetHeldID() override { return 0; }
    uint32_t GetFirstLinkPosition() override { return 0; }
    // Sets the caller's position to 0 as well as returning 0, so a walk that loops while the
    // position is non-zero ends after one step.
    uint32_t GetNextLink(uint32_t& position) override { return position = 0; }
    const wchar_t* GetLinkTarget(uint32_t) override { return nullptr; }
    bool SetLinkTarget(uint32_t, const wchar_t*) override { return false; }
    const wchar_t* GetDataPath(uint32_t) override { return nullptr; }
    bool GetTempFileName(uint32_t, wchar_t*) override { return false; }
    bool GetFile(uint32_t, wchar_t*) override { return false; }
    bool GetInstInfo(uint32_t, _GUID*, uint32_t*) override { return false; }
    bool AssignHolder(uint32_t&, uint32_t) override { return false; }
    bool GetDimension(uint32_t, CKwzSize&) override { return false; }
    bool SetDimension(uint32_t, const CKwzSize&) override { return false; }
    uint32_t FindByPath(const wchar_t*, bool) override { return 0; }
    uint32_t FindByInstUUID(const _GUID&, bool, bool) override { return 0; }
    uint32_t AddFile(const wchar_t*, uint32_t, bool) override { return 0; }
    uint32_t AddResource(const _GUID&, const wchar_t*) override { return 0; }
    uint32_t AddOnline(uint32_t, const _GUID&) override { return 0; }
    bool SetOnlineFile(const _GUID&, const wchar_t*, uint32_t, const _GUID&) override { return false; }
    bool _SetResourceGUIDIfEmpty(uint32_t, const _GUID&) override { return false; }
};
