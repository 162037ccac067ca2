#include "frame/window/RVFontPanel.h"

#include <QFontDialog>
#include <QPointer>
#include <QVBoxLayout>

#include "frame/RVFrameController.h"
#include "frame/window/RVMainWindow.h"
#include "frame/window/RVPanelActions.h"

namespace {

QPointer<RVFontPanel>& Shared()
{
    static QPointer<RVFontPanel> panel;
    return panel;
}

}  // namespace

RVFontPanel* RVFontPanel::sharedFontPanel()
{
    return Shared();
}

void RVFontPanel::orderFrontFontPanel()
{
    if (Shared() == nullptr)
        Shared() = new RVFontPanel;
    Shared()->show();
    Shared()->raise();
    Shared()->activateWindow();
}

RVFontPanel::RVFontPanel() : QWidget(nullptr, Qt::Tool), m_chooser(new QFontDialog(this))
{
    // Made while the map window that asked for it is still the active one.
    RVMainWindow::follow();
    m_chooser->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    m_chooser->setWindowFlags(Qt::Widget);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_chooser);
    connect(m_chooser, &QFontDialog::currentFontChanged, this, &RVFontPanel::OnFontChosen);
}

void RVFontPanel::OnFontChosen(const QFont& font) const
{
    if (RVFrameController* controller = RVMainWindow::controller())
        controller->panelActions().changeFont(font);
}
