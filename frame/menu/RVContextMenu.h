// A menu of command items that remembers the view it was opened for (the sheet view of
// a clicked tab or of the map), so that its commands go to that view's window.
#pragma once

#include <QMenu>
#include <QPointer>
#include <memory>

class RVContextMenu : public QMenu {
    Q_OBJECT
public:
    using QMenu::QMenu;

    QWidget* relatedView() const { return m_relatedView; }
    void setRelatedView(QWidget* view) { m_relatedView = view; }
    // A copy whose items keep their keys, actions, tags and submenus.
    std::unique_ptr<RVContextMenu> copy() const;

private:
    static void CopyItems(const QMenu& from, QMenu& to);

    QPointer<QWidget> m_relatedView;
};
