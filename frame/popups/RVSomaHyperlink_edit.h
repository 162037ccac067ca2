// The face of the hyperlink pop-up that edits the link: one tab per kind of link (a web
// address, a topic of this map or of another map file, a file or folder, e-mail addresses
// with a subject), each with its own record of values, so that switching tabs keeps what
// was typed on the others. Topics are picked in an outline of one sheet at a time. OK is enabled
// only for a usable link; the chosen tab's record is written into the link command's
// values when the pop-up's OK runs. The e-mail addresses used before are remembered in
// the user's settings with the order the table was sorted in.
#pragma once

#include <QString>
#include <QVariantList>
#include <QWidget>
#include <array>
#include <cstdint>
#include <optional>

#include "frame/popups/RVTopicTree.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTabWidget;
class QTableView;
class QTreeView;
class RVAxonTable;
class RVSomaPopHyperlink;
class RVTopicTreeModel;

class RVSomaHyperlink_edit : public QWidget {
    Q_OBJECT
public:
    enum Tab : int { WebTab = 0, TopicTab = 1, FileTab = 2, EMailTab = 3 };
    struct Record {
        int64_t type = 0;
        QString url;
        QString arg;
        bool isAbs = false;
        QString subject;
        QString text;
    };
    static constexpr int kWidth = 360;

    explicit RVSomaHyperlink_edit(RVSomaPopHyperlink* paranet);

    // Fills the tab's record from the link command's values.
    void setKVOs_(Tab tab, const RVAxonTable& table);
    // Writes the selected tab's record into the link command's values, remembering a new
    // e-mail address and the e-mail table's order.
    void setParameterSetFromKVOs_(RVAxonTable& table);
    Tab selectedIndex() const;
    void setSelectedIndex(Tab tab);
    const Record& record(Tab tab) const { return m_records[tab]; }
    bool enableOKbtn() const;
    // Gives the keyboard focus to the selected tab's first input.
    void setFirstResponder();
    // Fits the editor's height to the tab's page, keeping its width.
    void setViewSizeWithTabViewItem(Tab tab);

    // Re-checks OK after any change; a web address typed from "www." gains "http://".
    void onUpdateUI_();
    // Turns the file tab's path absolute or relative to the map's file as the check box
    // says; a map without a file has no relative form, and the box turns back on.
    void onSelectAbs();
    // Chooses the file or folder of the file tab, or the other map of the topic tab; the
    // map's own file is refused with the tab's alert.
    void onOpenFile();
    // The topic tab's choice of this map (6) or another map (1).
    void onSelectMap(int tag);
    bool inOtherMap() const { return m_inOtherMap; }
    void setInOtherMap(bool other);
    void onSelectSheet(int index) { setSelectedSheetIndex(index); }
    // Shows the sheet's topics with its first top-level topic expanded.
    void setSelectedSheetIndex(int index);
    int selectedSheetIndex() const { return m_selectedSheetIndex; }
    // Shows the topic tree of the map chosen, listing it first when it is not yet listed.
    void reloadOutline();
    void onClearMailList();
    // Copies a remembered e-mail entry into the e-mail tab.
    void useMailRow(int row);

    QTabWidget* tabView() const { return m_tabView; }
    QLineEdit* linkInput() const { return m_linkInput; }
    QLineEdit* pathInput() const { return m_pathInput; }
    QCheckBox* absCheck() const { return m_absCheck; }
    QButtonGroup* mapChoice() const { return m_mapChoice; }
    QLineEdit* mapInput() const { return m_mapInput; }
    QComboBox* sheetChoice() const { return m_sheetChoice; }
    QTreeView* topicOutline() const { return m_topicOutline; }
    RVTopicTreeModel* topicModel() const { return m_topicModel; }
    QLineEdit* mailInput() const { return m_mailInput; }
    QLineEdit* mailTitleInput() const { return m_mailTitleInput; }
    QTableView* mailTable() const { return m_mailTable; }
    QPushButton* resetButton() const { return m_resetButton; }
    QPushButton* okButton() const { return m_okButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }

Q_SIGNALS:
    void okClicked();
    void cancelClicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* MakeWebPage();
    QWidget* MakeTopicPage();
    QWidget* MakeFilePage();
    QWidget* MakeEMailPage();
    // Shows the records' values in the inputs, without running their edit handlers.
    void ShowRecords();
    void ReadInputs();
    void LoadMailList();
    void ShowMailList();
    // Shows the list in the table and keeps it in the settings.
    void StoreMailList();
    void RememberMail(const QString& address, const QString& subject);
    void StoreMailOrder() const;
    QString DocumentFile() const;
    // Whether the open panel may take the path; the map's own file gets the tab's alert.
    bool ShouldAcceptPath(const QString& path, QWidget* panel) const;
    void StoreChosenPath(const QString& path);
    // The tree the topic tab shows now; null when that map lists nothing.
    const RVTopicTree* ShownTree();
    std::optional<RVTopicTree> CurrentMapTree() const;
    void ShowSheetNames();
    // Selects the topic the record refers to, when the shown tree has it.
    void SelectReferencedTopic();
    void WriteTopicReference(Record& record, QString& link) const;

    RVSomaPopHyperlink* m_paranet;
    std::array<Record, 4> m_records;
    QVariantList m_mailList;
    QTabWidget* m_tabView;
    QLineEdit* m_linkInput = nullptr;
    QLineEdit* m_pathInput = nullptr;
    QCheckBox* m_absCheck = nullptr;
    QButtonGroup* m_mapChoice = nullptr;
    QLineEdit* m_mapInput = nullptr;
    QPushButton* m_mapBrowse = nullptr;
    QComboBox* m_sheetChoice = nullptr;
    QTreeView* m_topicOutline = nullptr;
    RVTopicTreeModel* m_topicModel = nullptr;
    bool m_inOtherMap = false;
    int m_selectedSheetIndex = 0;
    // Each map is listed at most once per pop-up; the other map again once another
    // file is chosen.
    std::optional<std::optional<RVTopicTree>> m_currentTree;
    std::optional<std::optional<RVTopicTree>> m_otherTree;
    QString m_otherTreePath;
    QLineEdit* m_mailInput = nullptr;
    QLineEdit* m_mailTitleInput = nullptr;
    QTableView* m_mailTable = nullptr;
    QStandardItemModel* m_mailModel = nullptr;
    QSortFilterProxyModel* m_mailSort = nullptr;
    QPushButton* m_resetButton = nullptr;
    QPushButton* m_okButton;
    QPushButton* m_cancelButton;
};
