// The pop-up of a topic's attachments: one row per attached file, stacked from the top
// under an add button and a separator line. A row's name opens the file, its buttons
// save a copy elsewhere or delete the attachment after confirmation; the add button
// attaches files chosen in an open panel. Every change goes to the engine at once, so
// closing applies nothing. A topic without attachments asks for files first.
#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

#include "frame/popups/RVSomaPop.h"

class QFrame;
class QPushButton;
class RVSomaAttachResource;

class RVSomaPopAttach : public RVSomaPop {
    Q_OBJECT
public:
    static constexpr int kWidth = 280;
    static constexpr int kHeaderHeight = 30;

    explicit RVSomaPopAttach(QWidget* parent = nullptr);

    bool loadDataFromParamset(RVParamsetTableItem* paramset, RVFrameController* frameController) override;
    void willClose() override {}
    QPointF popupPoint() const override;
    QString axonKey() const override { return QStringLiteral("ID_AXON_ATTACHMENT_DELETE"); }
    QSize sizeHint() const override { return size(); }

    // Shows one row per attachment the engine lists, reusing the rows there are and
    // hiding the rest, and fits the pop-up to them; closes it unsaved when none is left.
    void controlLayout();
    // Opens, deletes or saves a copy of the row's attachment.
    void dispatch(int action, RVSomaAttachResource* row);
    // Attaches the files chosen in an open panel, sent as one command.
    void addAttachment();

    // The rows made so far, shown or not, in list order.
    const std::vector<RVSomaAttachResource*>& rows() const { return m_rows; }
    QPushButton* addButton() const { return m_addButton; }

private:
    std::optional<QStringList> AttachmentNames() const;
    RVSomaAttachResource* RowAt(size_t index);
    void DeleteRow(RVSomaAttachResource* row, int64_t binID);
    void SaveCopy(const QString& path, const QString& name);
    void ShowBroken();
    bool HasShownRow() const;
    void RefreshAnchor();
    void TakeKeyAgain();
    uint64_t WindowID() const;

    QPushButton* m_addButton;
    QFrame* m_underLine;
    QWidget* m_cellContainer;
    std::vector<RVSomaAttachResource*> m_rows;
};
