// The media browser's clip-art tab: one root group of folders of small pictures, each
// tagged with keywords, kept in "ClipArts.plist" in the application folder and built on
// first start from the shipped list and the keyword files beside its pictures. The user
// adds, renames and deletes folders, adds pictures of his own (once they decode), edits a
// picture's keywords and deletes pictures, and searches every picture by keyword. Entries
// whose files are gone are not shown but stay in the file, and a list that cannot be read
// is set aside for the shipped one; only the user's deletions remove entries.
#pragma once

#include <QIcon>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include "frame/media/RVMBaseViewController.h"
#include "frame/media/RVMediaListFile.h"

class QDialog;
class QLabel;
class QLineEdit;

class RVMClipArtViewController : public RVMBaseViewController {
    Q_OBJECT
public:
    static inline const QString kItemTypeFolder = QStringLiteral("OutlineItemTypeItem");
    static inline const QString kGroupItems = QStringLiteral("KeyClipArtGroupItems");
    static inline const QString kKeyword = QStringLiteral("KeyClipArtItemKeyword");
    static inline const QString kClipType = QStringLiteral("KeyClipArtItemType");
    static inline const QString kBundleType = QStringLiteral("ClipArtItemTypeBundle");
    static inline const QString kCustomType = QStringLiteral("ClipArtItemTypeCustom");

    // The library at listPath and the shipped list at shippedPath; the application's own
    // files when they are empty.
    explicit RVMClipArtViewController(QWidget* parent = nullptr, const QString& listPath = {},
                                      const QString& shippedPath = {});

    static QString clipArtFilePath();
    static QString shippedFilePath();

    QVariantList getLibraryList() override { return m_clipArtList; }
    QVariantList itemListForGroup(const QVariantMap& entry) override;
    QIcon imageForOutlineRow(const QVariantMap& entry) override;
    void searchFieldTextDidChanged(const QString& text) override;
    void setMediaList(std::vector<BrowserImageObject> list, bool keepUndecodable = false) override;
    void outlineViewSelectionDidChange() override;

    // Actions.
    void addFolderButtonClicked();
    void addClipArtButtonClicked();
    void clipArtGroupRename(const QModelIndex& index);
    void clipArtGroupDelete(const QModelIndex& index);
    // The picture of the id, as the grid or the list names it.
    void clipArtDelete(const QString& uid);
    void clipArtEditKeyword(const QString& uid);
    void editPanelOKDidClicked();
    void editPanelCancelDidClicked();
    // Sets the title of the folder with the id; the empty text gives the default name.
    void setFolderTitle(const QString& folderID, const QString& title);
    // Whether the folder menu's items are enabled for a click on the row.
    bool folderMenuEnabled(const QModelIndex& index) const;

    const QVariantList& clipArtList() const { return m_clipArtList; }
    bool searchMode() const { return m_searchMode; }
    QPushButton* addClipArtButton() const { return m_addClipArtButton; }
    QDialog* editKeywordPanel() const { return m_editKeywordPanel; }
    QLineEdit* editPanelKeywordField() const { return m_editPanelKeywordField; }

private:
    // Where an item lies: its folder's index in the root and its own in the folder.
    struct Place {
        int folder = -1;
        int item = -1;
    };

    void loadClipArt();
    void buildClipArtListFile();
    void writeClipArtFile();
    void BuildButtons();
    void BuildEditPanel();
    void ShowLibrary(const QString& selectID);
    QVariantMap Root() const;
    void SetRoot(const QVariantMap& root);
    QVariantList Folders() const;
    void SetFolders(const QVariantList& folders);
    Place Find(const QString& uid) const;
    QString SelectedFolderID() const;
    void Refresh();
    QString MenuUid(int row) const;
    void ShowFolderMenu(const QPoint& at);
    void ShowItemMenu(const QString& uid, const QPoint& globalPosition);

    RVMediaListFile m_file;
    QString m_shippedPath;
    QVariantList m_clipArtList;
    bool m_searchMode = false;
    QString m_editingClipID;
    QPushButton* m_addFolderButton = nullptr;
    QPushButton* m_addClipArtButton = nullptr;
    QDialog* m_editKeywordPanel = nullptr;
    QLabel* m_editPanelFolderNameField = nullptr;
    QLineEdit* m_editPanelKeywordField = nullptr;
};
