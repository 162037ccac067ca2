// The media browser's background tab: the fill of the active sheet's background (none, a
// solid colour or a picture) read through the background command's initialise step and
// changed by applying it, and the user's folders of background pictures kept in
// "Background.plist" in the application folder, made from the shipped list on first use.
// Entries whose files are gone are not shown but stay in the file, so pictures on a drive
// that is absent for a while come back with it; only the user's deletions remove entries.
// A picture that does not decode is refused with an alert and never reaches the engine.
#pragma once

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVariantList>
#include <QWidget>

#include <cstdint>

#include "frame/media/RVMediaListFile.h"
#include "params/sets/CKwzParameterSet.h"

class BrowserImageListModel;
class QButtonGroup;
class QTableWidget;
class RVColorWell;
class RVImageBrowserView;

class RVMBackgroundViewController : public QWidget {
    Q_OBJECT
public:
    static constexpr uint64_t kBackgroundAxon = 0x8005;
    static constexpr uint32_t kItemFill = 0x7001;
    static constexpr uint32_t kItemFillType = 0x7000;
    static constexpr uint32_t kItemFillColor = 0x7001;
    static constexpr uint32_t kItemFillTransparency = 0x7002;
    static constexpr uint32_t kItemFillPicture = 0x7004;
    static constexpr uint32_t kItemImage = 0x7000;
    // The engine's fill types, and the rows of the fill-type choice.
    static constexpr uint32_t kFillNone = 0;
    static constexpr uint32_t kFillSolid = 1;
    static constexpr uint32_t kFillPicture = 3;
    enum FillRow { NoFillRow, SolidRow, PictureRow };

    static inline const QString kFolderID = QStringLiteral("FolderID");
    static inline const QString kFolderTitle = QStringLiteral("FolderTitle");
    static inline const QString kFolderItems = QStringLiteral("FolderItems");

    // The user's list at listPath and the shipped names at shippedPath; the application's
    // own files when they are empty.
    explicit RVMBackgroundViewController(QWidget* parent = nullptr, const QString& listPath = {},
                                         const QString& shippedPath = {});
    ~RVMBackgroundViewController() override;

    static QString backgroundFilePath();
    static QString shippedFilePath();

    // Reads the active sheet's fill into the fill-type choice and the colour well; tries
    // again shortly while there is no document or the engine refuses (a few times), as
    // long as the tab is visible.
    void reloadData();
    void radioSelectionChanged(int row);
    void solidColorChanged();
    // Makes the picture of the grid item the sheet's background; false when nothing was
    // sent.
    bool imageBrowserCellWasDoubleClickedAtIndex(int index);
    // Ends a title being typed first, then adds the folder a little later.
    void addFolder();
    // Asks for a picture file and adds it to the selected folder.
    void addImageFromFile();
    // Appends the picture to the selected folder once it decodes; false otherwise.
    bool addImage(const QString& path);
    void setFolderTitle(int row, const QString& title);
    // After the user confirms: the folder of the row (the first, shipped one stays), or
    // the grid's first selected picture from the selected folder. The files stay.
    void backgroundFolderDelete(int row);
    void backgroundItemDelete();
    // Whether the folder menu's items are enabled for a click on the row.
    static bool folderMenuEnabled(int row) { return row > 0; }
    // Covers the tab while no document can take a background; answers whether covered.
    bool onMapEditMode();

    const QVariantList& backgroundList() const { return m_backgroundList; }
    int selectedFillType() const { return m_selectedFillType; }
    int selectedFolder() const;
    void selectFolder(int row);
    const BrowserImageListModel& mediaList() const { return *m_media; }
    RVColorWell* fillColorWell() const { return m_colorWell; }
    QWidget* mapEditView() const { return m_mapEditView; }
    RVImageBrowserView* imageBrowserView() const { return m_imageBrowserView; }

private:
    void loadBackground();
    void buildBackgroundFile();
    void writeBackgroundFile();
    void BuildView();
    void ObserveNotifications();
    void ShowFolders();
    void FillGrid();
    void Refused(CKwzParameterSet& fresh);
    // Whether a retry was scheduled.
    bool RetryAfter(int milliseconds);
    void SelectRow(int row);
    void ShowFolderMenu(const QPoint& at);
    void ShowPictureMenu(const QPoint& globalPosition);
    // Empties the kept set for a new fill; none when there is no set or no fill set.
    bool StartFill(CKwzParameterSet& fill);
    void Apply();

    RVMediaListFile m_file;
    QString m_shippedPath;
    QVariantList m_backgroundList;
    CKwzParameterSet m_presentSet;
    int m_selectedFillType = NoFillRow;
    bool m_reloadingData = false;
    bool m_selectedPicture = false;
    uint64_t m_currentWindowID = 0;
    int m_refusals = 0;
    QTimer m_retryTimer;
    QButtonGroup* m_fillTypeMatrix = nullptr;
    RVColorWell* m_colorWell = nullptr;
    QTableWidget* m_tableView = nullptr;
    RVImageBrowserView* m_imageBrowserView = nullptr;
    BrowserImageListModel* m_media = nullptr;
    QWidget* m_mapEditView = nullptr;
};
