// A sheet's tab of a map window: it holds the sheet record and the sheet view that shows
// it (the view itself lives in the window's stack of pages).
#pragma once

#include <QString>
#include <memory>

class RVSheet;
class RVSheetView;

class RVTabviewItem {
public:
    explicit RVTabviewItem(std::shared_ptr<RVSheet> sheet);

    RVSheet* sheet() const { return m_sheet.get(); }
    RVSheetView* sheetView() const { return m_sheetView; }
    // Made once, when the tab is inserted; the window's page stack owns it.
    RVSheetView* makeSheetView();
    QString label() const;

private:
    std::shared_ptr<RVSheet> m_sheet;
    RVSheetView* m_sheetView = nullptr;
};
