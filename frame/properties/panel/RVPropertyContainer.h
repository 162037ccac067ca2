// A section that stacks parts: its toolbar row has one button per part, and the parts
// whose buttons are on or pinned are stacked one below the other in row order, each
// followed by a one-point separator line (the last line is taken away, its point kept).
// The topic style and element containers differ only in their tables.
#pragma once

#include <QPointer>
#include <vector>

#include "frame/properties/panel/RVPropertyItem.h"

class QFrame;

class RVPropertyContainer : public RVPropertyItem {
    Q_OBJECT
public:
    // The picture key of a part's toolbar button; its tooltip is the key's text with
    // "_TOOLTIP" appended.
    struct Row {
        const char* imageKey;
    };

    RVPropertyContainer(std::vector<Row> rows, QString titleKey, QWidget* parent = nullptr);

    void initilizeWithMainFrame(RVFrameController* frameController) override;
    // The items, with a restack scheduled for the next turn of the event loop.
    ToolbarItems propertyToolbarItems() override;
    void updateForToolbarItems() override;
    // The title text, then the titles of the shown parts in row order joined by ",".
    QString propertyTitle() const override;
    const ToolbarItems& toolbarItems() const { return m_toolbarItems; }

    // The part at a row of the toolbar; the container owns it and keeps it (with its
    // control values) while its button is off.
    RVPropertyItem* part(size_t row) const { return row < m_parts.size() ? m_parts[row].data() : nullptr; }
    void setPart(size_t row, RVPropertyItem* part);
    bool isStacked(size_t row) const;

protected:
    // The stacked parts and their lines take the section's new width.
    void resizeEvent(QResizeEvent* event) override;
    // Asked when a part is stacked that was not: the element container refreshes it.
    virtual void didStackPart(RVPropertyItem*) {}
    void updatePartUI(size_t row) const;

private:
    void BuildToolbarItems();
    void RemoveSeparators();

    std::vector<Row> m_rows;
    QString m_titleKey;
    std::vector<QPointer<RVPropertyItem>> m_parts;
    ToolbarItems m_toolbarItems;
    std::vector<QFrame*> m_separators;
};
