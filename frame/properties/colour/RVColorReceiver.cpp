/*
 * Turns the shared colour panel's change notifications into calls of the owner's callback while
 * the receiver is on. One observer lasts as long as the receiver and hears when another takes the
 * panel; two more, for the panel's colours and its closing, are added by activate() and removed by
 * deactivate(). Every way of turning off goes through deactivate(), whose signal tells the owner.
 * The callback carries no colour, so the owner reads it from the panel.
 */
#include "frame/properties/colour/RVColorReceiver.h"

#include "frame/RVFrameController.h"
#include "frame/properties/colour/RVColorPanel.h"
#include "frame/properties/colour/RVColorWell.h"
#include "frame/properties/colour/RVCurrentWindow.h"
#include "frame/window/RVColorWells.h"
#include "frame/window/RVMainWindow.h"

RVColorReceiver::RVColorReceiver(std::function<void()> colorChanged, QObject* parent)
    : QObject(parent), m_colorChanged(std::move(colorChanged))
{
    m_exclusiveObserver =
        CNotificationCenter::Default().AddObserver(this, QString::fromLatin1(RVColorWell::kDidBecomeExclusive), nullptr,
                                                   [this](const PlvNotification& notification) {
                                                       // Posts of any sender arrive here, the receiver's
                                                       // own from activate() included, hence the
                                                       // comparison.
                                                       if (notification.object != this)
                                                           deactivate();
                                                   });
}

RVColorReceiver::~RVColorReceiver()
{
    deactivate();
    CNotificationCenter::Default().RemoveObserver(m_exclusiveObserver);
}

void RVColorReceiver::activate(const RVColor& color)
{
    if (m_isActive)
        return;
    // Others let go before the panel is set up below: a receiver turning off shows alpha again,
    // which would undo setShowsAlpha(false) if it came later.
    CNotificationCenter::Default().Post(QString::fromLatin1(RVColorWell::kDidBecomeExclusive), this);
    if (RVFrameController* window = RVMainWindow::controller())
        window->colorWells().addColorWell(*this);
    m_isActive = true;
    RVColorPanel* panel = RVColorPanel::shared();
    if (panel == nullptr)
        return;
    panel->setShowsAlpha(false);
    // The panel answers a colour handed to it at once. It is handed over before the
    // receiver listens, so opening the panel changes nothing: a colour reaches the owner
    // only when the person picks one.
    panel->setRvcolor(color);
    m_panelObserver = CNotificationCenter::Default().AddObserver(this, QString::fromLatin1(RVColorPanel::kDidChange),
                                                                 panel, [this](const PlvNotification&) {
                                                                     if (m_isActive)
                                                                         m_colorChanged();
                                                                 });
    m_closeObserver = CNotificationCenter::Default().AddObserver(
        this, QString::fromLatin1(RVColorPanel::kWillClose), panel, [this](const PlvNotification&) { deactivate(); });
    panel->showAutoButton(false, false);
    panel->show();
    panel->raise();
    // With nothing selected the first colour would be refused: the receiver does not stay on.
    if (RVCurrentWindow::nothingSelected())
        deactivate();
}

void RVColorReceiver::deactivate()
{
    if (!m_isActive)
        return;
    // Cleared first, so that a call coming back in during the steps below returns at once and
    // listeners of deactivated() already find the receiver off.
    m_isActive = false;
    CNotificationCenter::Default().RemoveObserver(m_panelObserver);
    CNotificationCenter::Default().RemoveObserver(m_closeObserver);
    m_panelObserver = 0;
    m_closeObserver = 0;
    if (RVColorPanel* panel = RVColorPanel::shared())
        panel->setShowsAlpha(true);
    Q_EMIT deactivated();
}
