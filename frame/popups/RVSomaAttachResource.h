// One row of the attachment pop-up: the attachment's name as a link that opens it, a
// button that saves a copy elsewhere and one that deletes it. The row knows its place in
// the topic's list and hands each action to the pop-up.
#pragma once

#include <QWidget>
#include <cstdint>

class QToolButton;
class RVLinkTextField;

class RVSomaAttachResource : public QWidget {
    Q_OBJECT
public:
    enum Action { Open = 1, Delete = 2, SaveAs = 3 };
    static constexpr int kRowHeight = 26;

    explicit RVSomaAttachResource(QWidget* parent = nullptr);

    RVLinkTextField* link() const { return m_link; }
    QToolButton* btnSaveAs() const { return m_btnSaveAs; }
    QToolButton* btnDelete() const { return m_btnDelete; }
    int64_t index() const { return m_index; }
    void setIndex(int64_t index) { m_index = index; }

Q_SIGNALS:
    void dispatch(int action, RVSomaAttachResource* row);

private:
    RVLinkTextField* m_link;
    QToolButton* m_btnSaveAs;
    QToolButton* m_btnDelete;
    int64_t m_index = 0;
};
