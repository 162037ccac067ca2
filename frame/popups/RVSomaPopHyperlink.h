// The pop-up of a topic's hyperlink, showing the link on its information face: the
// address, the e-mail addresses, the path, or the sheet and topic of a topic link. A
// click follows the link; the delete button removes it after confirmation; the edit
// button turns to the editor face, which a topic without a link opens on. The editor's
// OK sends the link command at once; closing applies nothing.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "frame/popups/RVSomaHyperlink_edit.h"
#include "frame/popups/RVSomaPop.h"

class RVSheet;
class RVSomaHyperlink_info;

class RVSomaPopHyperlink : public RVSomaPop {
    Q_OBJECT
public:
    enum LinkType : int64_t { OtherMap = 1, Web = 2, EMail = 3, File = 4, Folder = 5, ThisMap = 6 };
    static constexpr int kInfoWidth = 300;

    explicit RVSomaPopHyperlink(QWidget* parent = nullptr);

    bool loadDataFromParamset(RVParamsetTableItem* paramset, RVFrameController* frameController) override;
    void willClose() override {}
    QPointF popupPoint() const override;
    QString axonKey() const override { return QStringLiteral("ID_AXON_HYPERLINK_DELETE"); }
    QSize sizeHint() const override;

    void willShow() override;

    RVSomaHyperlink_info* linkInfo() const { return m_linkInfo; }
    RVSomaHyperlink_edit* linkEdit() const { return m_linkEdit; }
    bool editing() const;
    // Shows the editor face or the information face and fits the pop-up to it.
    void changeViewSize(bool edit);
    void onEdit() { changeViewSize(true); }
    // Writes the editor's link and sends it as one step; the information face then shows
    // the stored link. A refused command goes back as Cancel does.
    void onEditComplete();
    // Back to the information face, or closed without a link to show.
    void onCancel();
    // The kind of the loaded link.
    int64_t linkType() const;
    // The sheet id of the sheet GUID before the first "|" of a topic reference; none when
    // the engine knows no such sheet.
    static std::optional<uint32_t> sheetOfReference(const QString& reference);
    void onDelete();
    // The editor's height follows its selected tab, and the pop-up the editor.
    void tabViewDidSelectTabViewItem(int tab);

private:
    // The sheet of this map that the topic reference names; null when there is none.
    RVSheet* ReferencedSheet() const;
    RVSomaHyperlink_edit::Tab EditorTab(int64_t type) const;
    // What the information face shows; none when there is no link to show.
    std::optional<QString> ShownText(int64_t type, const QString& link) const;
    void ChangeView(bool edit);

    RVSomaHyperlink_info* m_linkInfo;
    RVSomaHyperlink_edit* m_linkEdit;
    bool m_hasLink = false;
    // While the link loads, tab changes leave the pop-up's size to the load's end.
    bool m_loading = false;
};
