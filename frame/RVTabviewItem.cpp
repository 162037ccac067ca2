/*
 * Ties a sheet record to the view that shows it: the first request builds the view, later ones
 * return the same pointer.
 */
#include "frame/RVTabviewItem.h"

#include "app/document/RVSheet.h"
#include "frame/RVSheetView.h"

RVTabviewItem::RVTabviewItem(std::shared_ptr<RVSheet> sheet) : m_sheet(std::move(sheet)) {}

RVSheetView* RVTabviewItem::makeSheetView()
{
    if (m_sheetView == nullptr) {
        m_sheetView = new RVSheetView(m_sheet.get());
        m_sheetView->setTabItem(this);
    }
    return m_sheetView;
}

QString RVTabviewItem::label() const
{
    return m_sheet->title();
}
