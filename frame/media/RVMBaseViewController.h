// The base of the media tabs that list pictures: an outline of library groups and rows
// on one side; on the other the media of the chosen row as a grid of thumbnails or a
// two-column list, a count, a search field, room for the tab's own buttons and the button
// that removes the picture from the selected topic. Activating a medium hands its path to
// the delegate. A cover lies over the tab while the map cannot take a picture: no sheet
// view, the engine refusing the query, a boundary or relationship selected, neither a
// topic nor its text being edited, or the document printing.
//
// Outline entries and media items are maps under the keys below; a subclass gives the
// library (once, through loadLibrary) and the media of an entry.
#pragma once

#include <QIcon>
#include <QVariantList>
#include <QVariantMap>
#include <QWidget>

#include <cstdint>
#include <vector>

#include "frame/views/BrowserImageObject.h"

class BrowserImageListModel;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QStandardItem;
class QStandardItemModel;
class QTableView;
class QTreeView;
class RVClearView;
class RVImageBrowserView;
class RVMBaseViewControllerDelegate;

class RVMBaseViewController : public QWidget {
    Q_OBJECT
public:
    static constexpr int kThumbnailSide = 96;
    static constexpr uint64_t kPictureUpdateAxon = 0x812E;
    static constexpr uint32_t kBoundarySelected = 7;
    static constexpr uint32_t kRelationshipSelected = 9;
    // The outline rows carry their entry under this role.
    static constexpr int kOutlineEntryRole = Qt::UserRole + 1;
    // The keys of outline entries and media items.
    static inline const QString kItemType = QStringLiteral("KeyOutlineItemType");
    static inline const QString kGroupType = QStringLiteral("OutlineItemTypeGroup");
    static inline const QString kItemTitle = QStringLiteral("KeyOutlineItemTitle");
    static inline const QString kItemID = QStringLiteral("KeyOutlineItemID");
    static inline const QString kItemItems = QStringLiteral("KeyOutlineItemItems");
    static inline const QString kMediaID = QStringLiteral("KeyMediaBrowserItemID");
    static inline const QString kMediaPath = QStringLiteral("KeyMediaBrowserItemPath");
    static inline const QString kMediaThumb = QStringLiteral("KeyMediaBrowserThumbPath");
    static inline const QString kMediaTitle = QStringLiteral("KeyMediaBrowserItemTitle");

    explicit RVMBaseViewController(QWidget* parent = nullptr);
    ~RVMBaseViewController() override;

    void setDelegate(RVMBaseViewControllerDelegate* delegate) { m_delegate = delegate; }
    // Takes the library from getLibraryList and shows it.
    void loadLibrary();

    // What a subclass gives: the top-level outline entries, the media items of an entry,
    // a row's icon.
    virtual QVariantList getLibraryList() { return {}; }
    virtual QVariantList itemListForGroup(const QVariantMap& entry);
    virtual QIcon imageForOutlineRow(const QVariantMap& entry);
    // Refreshes the cover and the remove button; a subclass may do more.
    virtual void reloadData();
    virtual void searchFieldTextDidChanged(const QString& text);
    // Shows the objects and counts them; unless kept, objects whose picture does not
    // decode leave when their decode answers.
    virtual void setMediaList(std::vector<BrowserImageObject> list, bool keepUndecodable = false);
    // Builds the media of the selected outline entry.
    virtual void outlineViewSelectionDidChange();

    // A print draws the current document's map; nothing is put on it meanwhile.
    static bool currentDocumentPrinting();
    // Whether the map of the window can take a picture or an icon now: a topic or its text
    // is edited, no boundary or relationship is selected and the current document is not
    // printing. False for window 0.
    static bool mapTakesMedia(uint64_t windowID);
    // Re-reads the editing state and covers or uncovers the tab; whether there is a sheet
    // view to ask.
    bool onMapEditMode();
    // The same, then enables the remove button when the engine would run it now.
    void setMapEditMode_();

    // Actions.
    void segmentedControlValueChanged(int segment);
    void tableViewRowDidClicked(int row);
    void imageBrowserCellWasDoubleClicked(int index);
    void removePictureFromTopicSelected();

    QTreeView* outlineView() const { return m_outlineView; }
    RVImageBrowserView* imageBrowserView() const { return m_imageBrowserView; }
    QTableView* mediaTableView() const { return m_mediaTableView; }
    BrowserImageListModel* mediaModel() const { return m_mediaModel; }
    QLabel* mediaCountLabel() const { return m_mediaCountLabel; }
    QPushButton* removeImageFromTopicButton() const { return m_removeButton; }
    QLineEdit* searchTextField() const { return m_searchTextField; }
    QWidget* customWrapperView() const { return m_customWrapperView; }
    RVClearView* mapEditView() const { return m_mapEditView; }
    const QVariantList& libraryList() const { return m_libraryList; }
    const QVariantList& currItemListForGroup() const { return m_currItemListForGroup; }

protected:
    // Hands the medium's path to the delegate; whether it was taken.
    bool handOn(const BrowserImageObject& medium);
    // The delegate took an activated medium; the picture tab records it.
    virtual void didActivateMedium(const BrowserImageObject&) {}
    void resizeEvent(QResizeEvent* event) override;

private:
    void Build();
    QWidget* BuildMediaSide();
    void AddOutlineRows(QStandardItem* parent, const QVariantList& entries);
    void UpdateCount(int count);
    void Activate(int row);

    RVMBaseViewControllerDelegate* m_delegate = nullptr;
    QVariantList m_libraryList;
    QVariantList m_currItemListForGroup;
    QStandardItemModel* m_outlineModel = nullptr;
    QTreeView* m_outlineView = nullptr;
    BrowserImageListModel* m_mediaModel = nullptr;
    QStackedWidget* m_mediaTabView = nullptr;
    QButtonGroup* m_mediaSegmentedControl = nullptr;
    RVImageBrowserView* m_imageBrowserView = nullptr;
    QTableView* m_mediaTableView = nullptr;
    QLabel* m_mediaCountLabel = nullptr;
    QPushButton* m_removeButton = nullptr;
    QLineEdit* m_searchTextField = nullptr;
    QWidget* m_customWrapperView = nullptr;
    RVClearView* m_mapEditView = nullptr;
};
