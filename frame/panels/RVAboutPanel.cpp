#include "frame/panels/RVAboutPanel.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "app/core/Config.h"
#include "frame/panels/RVAboutPanelView.h"
#include "frame/panels/RVUrl.h"

RVAboutPanel::RVAboutPanel(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("About %1").arg(QApplication::applicationName()));
    auto* view = new RVAboutPanelView(this);
    auto* content = new QVBoxLayout(view);
    auto* name = new QLabel(QApplication::applicationName(), view);
    m_versionInfo = new QLabel(view);
    m_license = new QPushButton(tr("Licence"), view);
    content->addWidget(name);
    content->addWidget(m_versionInfo);
    content->addWidget(m_license);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    connect(m_license, &QPushButton::clicked, this, [this] { onLicenseInfo(); });
}

QString RVAboutPanel::licensePath()
{
    const Config* config = Config::getConfig();
    return config != nullptr ? config->stringsFolder() + QStringLiteral("/licenseinfo.html") : QString();
}

void RVAboutPanel::orderFrontAbout()
{
    m_versionInfo->setText(RVLocalResString(QStringLiteral("RV_ABOUT_VERSION")) + QApplication::applicationVersion());
    m_license->setEnabled(QFileInfo::exists(licensePath()));
    adjustSize();
    if (const QScreen* screen = this->screen())
        move(screen->geometry().center() - rect().center());
    show();
    raise();
    activateWindow();
}

QString RVAboutPanel::versionInfo() const
{
    return m_versionInfo->text();
}

bool RVAboutPanel::onLicenseInfo()
{
    const QString path = licensePath();
    return !path.isEmpty() && QFileInfo::exists(path) && RVUrl::gotoUrl(path);
}
