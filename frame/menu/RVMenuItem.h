// A menu item that carries a command key: its title is the key's text, its tag the
// command id, and its action what the window's controller does with it.
#pragma once

#include <QAction>
#include <QIcon>
#include <QString>
#include <cstdint>

#include "frame/menu/RVMenuAction.h"

class RVMenuItem : public QAction {
    Q_OBJECT
public:
    RVMenuItem(RVMenuAction action, int64_t tag, QObject* parent = nullptr);

    const QString& axonKey() const { return m_axonKey; }
    // Keeps the key and takes its text as the title; a key without text keeps the title.
    void setAxonKey(const QString& key);
    RVMenuAction menuAction() const { return m_action; }
    int64_t tag() const { return m_tag; }
    void setTag(int64_t tag) { m_tag = tag; }
    // The check mark; the partly checked state shows as a dash in place of the item's
    // picture, which comes back with any other state.
    Qt::CheckState checkState() const { return m_checkState; }
    void setCheckState(Qt::CheckState state);

private:
    QString m_axonKey;
    RVMenuAction m_action;
    int64_t m_tag;
    Qt::CheckState m_checkState = Qt::Unchecked;
    QIcon m_ownIcon;
};
