// One paste's view of the clipboard's copy: it makes the private controller current,
// taking in what another application put on the pasteboard first, and keeps the formats
// the paste applies.
#pragma once

#include <cstdint>
#include <string>

#include "engine/shell/IPlvClipboard.h"
#include "foundation/BaseComObject.h"
#include "foundation/CKwzComPtr.h"
#include "params/sets/CKwzParameterSet.h"

class CPlvClipboard;

class CPlvDataObject : public BaseComObjectRoot, public IPlvDataObject {
public:
    // The made object is a BaseComObject<CPlvDataObject>; no reference is held yet. A
    // pasteboard picture or text taken in replaces the owner's held copy.
    explicit CPlvDataObject(CPlvClipboard* owner) : m_owner(owner) {}
    ~CPlvDataObject() override;
    CPlvDataObject(const CPlvDataObject&) = delete;
    CPlvDataObject& operator=(const CPlvDataObject&) = delete;

    bool SetDataSource(IDataObject* source) override;
    int32_t Reserved() override { return 0; }
    bool Prepare(bool unused) override;
    IPlvMarker* GetMarker() override { return m_current; }
    bool IsPrepared() override { return m_prepared; }
    bool GetFormats(IPlvMarker* marker, bool fromMaster, int32_t topicKind) override;
    bool ConvertToText() override;
    void ClearText() override;

    const CKwzParameterSet& _GetCharShape() const { return m_charShape; }
    const CKwzParameterSet& _GetParaShape() const { return m_paraShape; }

private:
    // Takes the pasteboard's picture (which wins) or text into a new data source and
    // answers it with one reference; null, nothing kept, when it did not go in whole. The
    // held copy is left alone either way.
    IPlvDataSource* _TakePasteboard(const wchar_t* text, const wchar_t* picture);

    CPlvClipboard* m_owner;
    CKwzComPtr<IDataObject> m_source;
    IPlvMarker* m_current = nullptr;
    CKwzParameterSet m_paraShape;
    CKwzParameterSet m_charShape;
    bool m_prepared = false;
};

// Puts the picture file on the controller's central topic through the picture insertion
// command, with the picture loaded into the engine's binary-data manager (a converted
// copy when the engine makes one). True when the command inserted it; false for a file
// that is missing or no picture, or when a step fails.
bool PlvInsertPasteboardPicture(IPlvMarker* marker, const std::wstring& path);
