/*
 * Lays a line edit over one tab and reports the result as a signal, leaving the tab's text to the
 * receiver. Return, loss of focus, Escape, a moved tab and the end-editing notification all lead
 * to endEditMode, whose flag decides whether titleEdited is sent. m_editor and m_editedIndex are
 * set and cleared together.
 */
#include "frame/window/RVTabBar.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

#include "frame/window/RVTabBarStyle.h"
#include "platform/ui/CNotificationCenter.h"

RVTabBar::RVTabBar(QWidget* parent) : QTabBar(parent)
{
    setShape(QTabBar::RoundedSouth);
    setExpanding(false);
    setMovable(true);
    setUsesScrollButtons(true);
    setElideMode(Qt::ElideRight);
    RVTabBarStyle::apply(*this, RVTabBarStyle::configured());
    CNotificationCenter::Default().AddObserver(this, QStringLiteral("GLOBAL_END_EDITTEXT"), nullptr,
                                               [this](const PlvNotification&) { endEditMode(false); });
    // A tab that moves or goes takes its editor's place with it.
    connect(this, &QTabBar::tabMoved, this, [this] { endEditMode(false); });
    connect(this, &QTabBar::currentChanged, this, [this] { PlaceEditor(); });
}

RVTabBar::~RVTabBar()
{
    // The observer's lambda captures this, so it must not outlive the bar.
    CNotificationCenter::Default().RemoveObservers(this);
}

QSize RVTabBar::tabSizeHint(int index) const
{
    QSize size = QTabBar::tabSizeHint(index);
    // A hint of 60 becomes 120 and one of 300 becomes 180; longer titles are elided.
    size.setWidth(std::clamp(size.width(), kOptimumWidth, kMaximumWidth));
    return size;
}

QSize RVTabBar::minimumTabSizeHint(int index) const
{
    QSize size = QTabBar::minimumTabSizeHint(index);
    size.setWidth(std::clamp(size.width(), kMinimumWidth, kMaximumWidth));
    return size;
}

bool RVTabBar::editMode() const
{
    return m_editor != nullptr;
}

QLineEdit* RVTabBar::editor() const
{
    return m_editor;
}

void RVTabBar::editTab(int index)
{
    if (index < 0 || index >= count())
        return;
    // Ends any earlier edit before the new index is stored, since endEditMode resets it to -1.
    endEditMode(false);
    m_editedIndex = index;
    m_editor = new QLineEdit(tabText(index), this);
    m_editor->setFrame(false);
    m_editor->installEventFilter(this);
    connect(m_editor, &QLineEdit::returnPressed, this, [this] { endEditMode(true); });
    PlaceEditor();
    m_editor->show();
    m_editor->selectAll();
    m_editor->setFocus(Qt::OtherFocusReason);
}

void RVTabBar::endEditMode(bool handOver)
{
    if (m_editor == nullptr)
        return;
    // The editor is let go before the text is handed on, so a handler that opens an alert
    // (and so moves the focus) finds no editor to end a second time.
    QLineEdit* editor = m_editor;
    m_editor = nullptr;
    const int index = m_editedIndex;
    const QString title = editor->text();
    // The filter goes before hide, because hiding a focused editor sends a FocusOut that would
    // come back here.
    editor->removeEventFilter(this);
    editor->hide();
    // Deletion is deferred because this can run inside the editor's own signal or event filter.
    editor->deleteLater();
    m_editedIndex = -1;
    // The tab may have gone while its title was edited, so the index is checked again.
    if (handOver && index >= 0 && index < count())
        Q_EMIT titleEdited(index, title);
}

void RVTabBar::PlaceEditor()
{
    // The inset leaves the tab's edge visible: a tab of 120 by 30 gets an editor of 112 by 26.
    if (m_editor != nullptr && m_editedIndex >= 0 && m_editedIndex < count())
        m_editor->setGeometry(tabRect(m_editedIndex).adjusted(4, 2, -4, -2));
}

void RVTabBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    const int index = tabAt(event->position().toPoint());
    if (index >= 0)
        editTab(index);
    else
        QTabBar::mouseDoubleClickEvent(event);
}

void RVTabBar::contextMenuEvent(QContextMenuEvent* event)
{
    Q_EMIT menuRequested(tabAt(event->pos()), event->globalPos());
}

void RVTabBar::resizeEvent(QResizeEvent* event)
{
    QTabBar::resizeEvent(event);
    PlaceEditor();
}

bool RVTabBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_editor && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        endEditMode(false);
        // Escape is consumed here, so the line edit does not see it.
        return true;
    }
    if (watched == m_editor && event->type() == QEvent::FocusOut) {
        endEditMode(true);
        // FocusOut is passed on, so the line edit still does its own focus handling.
        return false;
    }
    return QTabBar::eventFilter(watched, event);
}
