// The scroll view of one section of the property panel: a light grey backdrop, a
// vertical scroller only when the section is taller than the view, and the section kept
// as wide as the view. Without its vertical scroller it ignores the wheel.
#pragma once

#include <QPointer>
#include <QScrollArea>

class RVPropertyScrollView : public QScrollArea {
    Q_OBJECT
public:
    // The section goes into a document view of its own.
    explicit RVPropertyScrollView(QWidget* section, QWidget* parent = nullptr);

    bool hasVerticalScroller() const { return m_hasVerticalScroller; }
    void setHasVerticalScroller(bool has);
    // Gives the document view the section's height and the view's width.
    void fitDocumentToSection();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QPointer<QWidget> m_section;
    bool m_hasVerticalScroller = true;
};
