// The pop-up of a topic's hyperlink, showing the link on its information face: the
// address, the e-mail addresses, the path, or the sheet and topic of a topic link. A
// click follows the link; the delete button removes it after confirmation. Closing
// applies nothing.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "frame/popups/RVSomaPop.h"

class RVSomaHyperlink_info;

class RVSomaPopHyperlink : public RVSomaPop {
    Q_OBJECT
public:
    enum LinkType : int64_t { OtherMap = 1, Web = 2, EMail = 3, File = 4, Folder = 5, ThisMap = 6 };
    static constexpr int kInfoWidth = 300;

    explicit RVSomaPopHyperlink(QWidget* parent = nullptr);

    // False for a topic without a link, which has nothing to show here.
    bool loadDataFromParamset(RVParamsetTableItem* paramset, RVFrameController* frameController) override;
    void willClose() override {}
    QPointF popupPoint() const override;
    QString axonKey() const override { return QStringLiteral("ID_AXON_HYPERLINK_DELETE"); }
    QSize sizeHint() const override;

    RVSomaHyperlink_info* linkInfo() const { return m_linkInfo; }
    // The kind of the loaded link.
    int64_t linkType() const;
    // The sheet id of the sheet GUID before the first "|" of a topic reference; none when
    // the engine knows no such sheet.
    static std::optional<uint32_t> sheetOfReference(const QString& reference);
    void onDelete();

private:
    // What the information face shows; none when there is no link to show.
    std::optional<QString> ShownText(int64_t type, const QString& link) const;

    RVSomaHyperlink_info* m_linkInfo;
};
