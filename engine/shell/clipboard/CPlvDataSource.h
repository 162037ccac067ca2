// The clipboard's copy: a private book of one sheet, of the engine's book container, that
// holds what was copied, with a controller of that sheet without a view.
#pragma once

#include <cstdint>
#include <string>

#include "engine/shell/IPlvClipboard.h"
#include "foundation/BaseComObject.h"

class IPlvBook;
class IPlvEngine;
class IPlvSheet;

class CPlvDataSource : public BaseComObjectRoot, public IPlvDataSource {
public:
    // The made object is a BaseComObject<CPlvDataSource>; no reference is held yet.
    CPlvDataSource() = default;
    // Releases the controller, takes the private sheet out of the book and releases the
    // book, which leaves the container.
    ~CPlvDataSource() override;
    CPlvDataSource(const CPlvDataSource&) = delete;
    CPlvDataSource& operator=(const CPlvDataSource&) = delete;

    // Makes the private book, its sheet and the sheet's controller; false, with what was
    // made undone, when one of them cannot be made.
    bool _Init(IPlvEngine* engine);

    IPlvMarker* GetMarker() override { return m_marker; }
    IPlvDataSource* CopyFrom(bool copy, IPlvMarker* source, bool unused) override;
    IPlvMarker* GetSourceMarker() override { return m_source; }

    IPlvSheet* _GetSheet() const { return m_sheet; }
    // Empties the private sheet: no selection, an empty central topic.
    void _Clear();

private:
    // The file of the last picture of the private central topic that has one; empty
    // without.
    std::wstring _GetPicturePath() const;

    IPlvMarker* m_source = nullptr;
    IPlvBook* m_book = nullptr;
    IPlvSheet* m_sheet = nullptr;
    uint32_t m_sheetID = 0;
    IPlvMarker* m_marker = nullptr;
};

// A new data source with one reference for the caller and its private sheet made; null
// when it cannot be made.
IPlvDataSource* PlvNewDataSource(IPlvEngine* engine);
