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

namespace {

// Beside its title, a window's title bar holds the window manager's buttons: the window
// is kept wide enough for the title to show whole between them.
constexpr int kTitleBarButtons = 120;

}  // namespace

RVAboutPanel::RVAboutPanel(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("About %1").arg(QApplication::applicationName()));
    auto* view = new RVAboutPanelView(this);
    // Window managers mostly set a title in bold.
    QFont titleFont = font();
    titleFont.setBold(true);
    view->setMinimumWidth(QFontMetrics(titleFont).horizontalAdvance(windowTitle()) + kTitleBarButtons);
    auto* content = new QVBoxLayout(view);
    content->setContentsMargins(24, 20, 24, 20);
    content->setSpacing(8);
    auto* name = new QLabel(QApplication::applicationName(), view);
    QFont large = name->font();
    if (large.pointSizeF() > 0)
        large.setPointSizeF(large.pointSizeF() * 1.5);
    large.setBold(true);
    name->setFont(large);
    m_versionInfo = new QLabel(view);
    m_license = new QPushButton(tr("Licence"), view);
    content->addWidget(name, 0, Qt::AlignHCenter);
    content->addWidget(m_versionInfo, 0, Qt::AlignHCenter);
    content->addSpacing(8);
    content->addWidget(m_license, 0, Qt::AlignHCenter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The window takes the size of what it shows, however long the version.
    layout->setSizeConstraint(QLayout::SetFixedSize);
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
