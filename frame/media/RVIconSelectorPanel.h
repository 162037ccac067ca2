// The modal panel that adds an icon to one of the sheet's icon groups: a grid of
// candidate pictures, the icon's name and the group's name. The candidates are the paths
// of "AllIcons.plist" in the application folder, made from the shipped list on first use.
// A picture added from a file joins the candidates for good, first and selected, once it
// decodes. Candidates whose files are gone are not shown but stay in the file, so they
// come back with their drive; a list that cannot be read is set aside for the shipped one.
#pragma once

#include <QDialog>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include "frame/media/RVMediaListFile.h"

class BrowserImageListModel;
class QLabel;
class QLineEdit;
class QPushButton;
class RVIconSelectorPanelDelegate;
class RVImageBrowserView;

class RVIconSelectorPanel : public QDialog {
    Q_OBJECT
public:
    static constexpr int kThumbnailSide = 48;

    // The candidates at listPath and the shipped list at shippedPath; the application's
    // own files when they are empty.
    explicit RVIconSelectorPanel(QWidget* parent = nullptr, const QString& listPath = {},
                                 const QString& shippedPath = {});

    static QString allIconPathsFilePath();
    static QString shippedFilePath();

    // Prepares the panel for the group entry; the caller then runs it.
    void selectCurrentGroup(const QVariantMap& group);
    void loadIcons();

    // Actions.
    void assignIconMarkerFromFile();
    // Hands the chosen picture on (when one is chosen) and closes the panel.
    void iconSelected();
    void cancelSelectIcon();

    // Not owned.
    void setIconDelegate(RVIconSelectorPanelDelegate* delegate) { m_iconDelegate = delegate; }
    const QVariantList& allIconPaths() const { return m_allIconPaths; }
    const QVariantMap& groupItem() const { return m_groupItem; }
    QLineEdit* iconMarkerNameField() const { return m_iconMarkerNameField; }
    RVImageBrowserView* iconsView() const { return m_iconsView; }
    const BrowserImageListModel& icons() const { return *m_icons; }
    QLabel* groupTitleLabel() const { return m_groupTitleLabel; }

private:
    void BuildView();
    void StartFromShipped();
    void ShowCandidates();

    RVMediaListFile m_file;
    QString m_shippedPath;
    QVariantList m_allIconPaths;
    QVariantMap m_groupItem;
    RVIconSelectorPanelDelegate* m_iconDelegate = nullptr;
    QLineEdit* m_iconMarkerNameField = nullptr;
    RVImageBrowserView* m_iconsView = nullptr;
    BrowserImageListModel* m_icons = nullptr;
    QLabel* m_groupTitleLabel = nullptr;
};
