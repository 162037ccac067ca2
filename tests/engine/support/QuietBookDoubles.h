// Books and sheets that answer every call with nothing (no sheets, state 0, empty
// texts), for tests that need only a few of their operations: derive and override.
#pragma once

#include <cstdint>

#include "engine/book/IPlvBook.h"
#include "engine/book/IPlvSheet.h"

// Setters discard their arguments and getters return constants, so a value that is set can't be
// read back. A derived double that needs a property to stick overrides both the setter and the
// getter.
class QuietBook : public IPlvBook {
public:
    // Refuses each interface and nulls the output first, so no caller goes on with an undefined
    // pointer.
    PRESULT QueryInterface(const _GUID&, void** object) override
    {
        *object = nullptr;
        return KWZ_E_NOINTERFACE;
    }
    // References are not counted and Release never deletes, so the owner of the double decides
    // when it goes and must outlast those who hold pointers to it.
    uint64_t AddRef() override { return 1; }
    uint64_t Release() override { return 1; }
    // No sheet is made, so code under test that creates one has to cope with null.
    IPlvSheet* NewSheet(IPlvSheetContainer*) override { return nullptr; }
    void DeleteSheet(int32_t) override {}
    uint32_t GetSheetCount() override { return 0; }
    uint32_t EnumSheet() override { return 0; }
    IPlvSheet* NextSheet(uint32_t& cursor) override
    {
        // Sets the cursor back to 0, the same value EnumSheet starts with, so a loop ends whether
        // it watches the cursor or the returned pointer.
        cursor = 0;
        return nullptr;
    }
    IPlvSheet* GetSheet(uint32_t) override { return nullptr; }
    IPlvSheet* GetSheetByUUID(const _GUID&) override { return nullptr; }
    bool MoveSheet(uint32_t, uint32_t) override { return false; }
    bool IsEmpty() override { return true; }
    uint8_t IsModified(bool) override { return 0; }
    void SetModified(uint8_t, bool) override {}
    void MarkSheetChanged() override {}
    void SheetReturnedToSaved() override {}
    IPlvEngine* GetEngine() override { return nullptr; }
    void Clear() override {}
    bool ResetAllViews() override { return true; }
    uint32_t GetBookID() override { return 0; }
    // Fails without touching a file, and the writable buffer among the arguments is left as the
    // caller passed it.
    bool Open(const wchar_t*, wchar_t*, const wchar_t*) override { return false; }
    bool Save(const wchar_t*, const wchar_t*, const wchar_t*) override { return false; }
    // The texts are empty literals and not null, so callers can measure or compare them without a
    // check. They live as long as the program, and nobody frees them.
    const wchar_t* GetPathName() override { return L""; }
    void SetPathName(const wchar_t*) override {}
    IPlvBookStatistics* GetBookStatistics() override { return nullptr; }
    IPlvDocSummaryInfo* GetDocSummaryInfo() override { return nullptr; }
    IPlvBookPrintInfo* GetBookPrintInfo() override { return nullptr; }
    IKwzParameterSet* GetParameterSet() override { return nullptr; }
    bool SetParameterSet(IKwzParameterSet*) override { return false; }
    const wchar_t* GetFilterName() override { return L""; }
    void SetFilterName(const wchar_t*) override {}
    const wchar_t* GetPassword() override { return L""; }
    void SetPassword(const wchar_t*) override {}
    bool RunSheetCommand(int8_t) override { return false; }
    // Answers 0 at once and shows no prompt, so a test can't block here.
    uint32_t AskOpenReadOnly(const wchar_t*, const wchar_t*) override { return 0; }
    uint8_t GetPasswordFlag() override { return 0; }
    void ClearPasswordFlag(int32_t) override {}
    uint16_t GetBookFlags() override { return 0; }
    void SetBookFlags(uint16_t) override {}
    uint8_t GetSignatureFlag() override { return 0; }
    void SetSignatureFlag(uint8_t) override {}
    IPlvSheet* GetActiveSheet() override { return nullptr; }
};

// Follows the same pattern as QuietBook: an empty sheet that belongs to no book or engine.
// TestSheet derives from it and supplies an id, an undo manager and a modified state.
class QuietSheet : public IPlvSheet {
public:
    PRESULT QueryInterface(const _GUID&, void** object) override
    {
        *object = nullptr;
        return KWZ_E_NOINTERFACE;
    }
    uint64_t AddRef() override { return 1; }
    uint64_t Release() override { return 1; }
    IPlvBook* GetBook() override { return nullptr; }
    bool IsEmpty() override { return true; }
    bool IsEmptyMap() override { return true; }
    int8_t IsModified() override { return 0; }
    void SetModified(int8_t) override {}
    const wchar_t* GetTitle() override { return L""; }
    // Reports success but drops the text, so GetTitle stays empty afterwards.
    bool SetTitle(const wchar_t*, uint8_t) override { return true; }
    IPlvEngine* GetEngine() override { return nullptr; }
    void Clear() override {}
    bool RefreshViews() override { return true; }
    // TestEngine::EndAxon ignores the id 0, so a derived sheet that should have its undo groups
    // closed must answer another one.
    uint32_t GetSheetID() override { return 0; }
    // The value-initialised id is all zeros and the same for each instance, so these sheets can't
    // be told apart by it.
    _GUID GetSheetUUID() override { return _GUID{}; }
    void SetShowHideFlag(uint32_t) override {}
    uint32_t GetShowHideFlag() override { return 0; }
    bool IsShowHideFlag(uint32_t) override { return false; }
    IPlvMarker* CreateMarker() override { return nullptr; }
    IPlvViewContainer* GetViewContainer() override { return nullptr; }
    void DeleteView(int32_t) override {}
    // The pointer isn't kept and no ownership is taken: GetHostData answers null for each index,
    // and the caller still has to free what it passed.
    void SetHostData(int32_t, void*) override {}
    void* GetHostData(int32_t) override { return nullptr; }
    // Callers must allow for null here; TestEngine::BeginAxon does, and then simply opens no
    // group.
    IPlvUndoManager* GetUndoManager() override { return nullptr; }
    IKwzParameterSet* GetParameterSet() override { return nullptr; }
    bool SetParameterSet(IKwzParameterSet*) override { return false; }
    bool ResetViews() override { return true; }
    IPlvMarker* GetActiveMarker() override { return nullptr; }
    IPlvMarker* GetMarker() override { return nullptr; }
    bool RemoveRangeTags(uint32_t) override { return false; }
    void Reserved() override {}
    uint16_t GetSheetFlags() override { return 0; }
    void SetSheetFlags(uint16_t) override {}
    CPlvSignManager* GetSignManager() override { return nullptr; }
    CPlvPowerQueryManager* GetPowerQueryManager() override { return nullptr; }
    IPlvMapView* GetWorkingView(uint32_t) override { return nullptr; }
    void SetActive() override {}
    uint8_t IsActive() override { return 0; }
    void SetExtraFlag(uint8_t) override {}
    uint8_t GetExtraFlag() override { return 0; }
    // Claims success although there is no map to invalidate, so callers carry on along their
    // normal path.
    bool InvalidateMap() override { return true; }
    bool IsDirtyComment() override { return false; }
    void SetDirtyComment(bool) override {}
    bool IsModifiedComment() override { return false; }
    void SetModifiedComment(bool) override {}
    bool CopyFrom(uint32_t) override { return false; }
    IPlvPageDef* GetPageDef() override { return nullptr; }
};
