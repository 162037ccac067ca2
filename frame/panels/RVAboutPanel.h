// The About window: the program's version, and its licence document when the program's
// resources hold one. It centres on its screen each time it is shown.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

class RVAboutPanel : public QDialog {
    Q_OBJECT
public:
    explicit RVAboutPanel(QWidget* parent = nullptr);

    // Shows the version ("RV_ABOUT_VERSION" followed by the program's version) and the
    // window, centred.
    void orderFrontAbout();
    QString versionInfo() const;
    // Opens the licence document; false when there is none or the desktop refused it.
    bool onLicenseInfo();
    // The licence document of the program's resources.
    static QString licensePath();

private:
    QLabel* m_versionInfo = nullptr;
    QPushButton* m_license = nullptr;
};
