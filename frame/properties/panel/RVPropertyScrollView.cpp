/*
 * Wraps a section in a document widget and scrolls that document. Width flows from the viewport to
 * the section, while height flows from the section to the document, so after a section changes its
 * height fitDocumentToSection has to run before the scroll range follows.
 */
#include "frame/properties/panel/RVPropertyScrollView.h"

#include <QResizeEvent>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

const QColor kBackdrop = QColor::fromRgbF(0.87f, 0.87f, 0.87f);

}  // namespace

RVPropertyScrollView::RVPropertyScrollView(QWidget* section, QWidget* parent) : QScrollArea(parent), m_section(section)
{
    setFrameShape(QFrame::NoFrame);
    // Sizes are set by fitDocumentToSection, so the scroll area must not stretch the document
    // itself.
    setWidgetResizable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QPalette backdrop = palette();
    backdrop.setColor(QPalette::Window, kBackdrop);
    setPalette(backdrop);
    setAutoFillBackground(true);
    viewport()->setPalette(backdrop);
    viewport()->setAutoFillBackground(true);
    auto* document = new QWidget;
    section->setParent(document);
    section->move(0, 0);
    setWidget(document);
    fitDocumentToSection();
}

void RVPropertyScrollView::setHasVerticalScroller(bool has)
{
    m_hasVerticalScroller = has;
    setVerticalScrollBarPolicy(has ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void RVPropertyScrollView::fitDocumentToSection()
{
    if (m_section == nullptr || widget() == nullptr)
        return;
    m_section->resize(viewport()->width(), m_section->height());
    widget()->resize(viewport()->width(), m_section->height());
}

void RVPropertyScrollView::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    fitDocumentToSection();
}

void RVPropertyScrollView::wheelEvent(QWheelEvent* event)
{
    if (!m_hasVerticalScroller) {
        // Accepting the event keeps it from travelling on to the parent widgets.
        event->accept();
        return;
    }
    QScrollArea::wheelEvent(event);
}
