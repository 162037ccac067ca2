/*
 * Builds the zoom menu and turns a chosen item into a zoom of the sheet view. The two fit items
 * are checked against the window's actions when the menu opens and run through them when chosen,
 * while steps and typed percentages go straight to the view. The custom item opens a field over
 * the button, and the end of its editing applies the number and gives the focus back to the view.
 */
#include "frame/sheet/RVZoomPopUpButton.h"

#include <QLineEdit>
#include <QMenu>

#include "app/core/Config.h"
#include "frame/RVFrameController.h"
#include "frame/RVSheetView.h"
#include "frame/sheet/ShortCutAxonItem.h"
#include "frame/sheet/ZoomScaleNumberFormatter.h"
#include "frame/window/RVFrameActions.h"

namespace {

constexpr int64_t kFitMapAxon = 33286;
constexpr int64_t kFitSelectionAxon = 33332;
// The field sits inside the button, clear of its arrow.
constexpr int kFieldInsetX = 15;
constexpr int kFieldInsetY = 1;
constexpr int kFieldShiftX = 5;

}  // namespace

RVZoomPopUpButton::RVZoomPopUpButton(RVSheetView& view)
    : QToolButton(&view),
      m_view(view),
      m_fitMap(new ShortCutAxonItem(kFitMapAxon, QStringLiteral("ID_AXON_ZOOM_ZOOM_FIT_MAP"), this)),
      m_fitSelection(new ShortCutAxonItem(kFitSelectionAxon, QStringLiteral("ID_AXON_ZOOM_ZOOM_FIT_SELECTION"), this))
{
    setPopupMode(QToolButton::InstantPopup);
    setAutoRaise(true);
    auto* menu = new QMenu(this);
    menu->addAction(m_fitMap);
    menu->addAction(m_fitSelection);
    menu->addSeparator();
    // The item's text is the one record of its step: zoomButtonSelected drops the last character
    // and reads the rest as a number, so a label of another form needs a matching change there.
    for (const int step : kSteps)
        menu->addAction(QStringLiteral("%1%").arg(step));
    menu->addSeparator();
    m_custom = menu->addAction(RVLocalAxonResString(QStringLiteral("ID_AXON_ZOOM_ZOOM_CUSTOM")));
    setMenu(menu);
    connect(menu, &QMenu::aboutToShow, this, &RVZoomPopUpButton::validateMenuItems);
    connect(menu, &QMenu::triggered, this, &RVZoomPopUpButton::zoomButtonSelected);
}

void RVZoomPopUpButton::validateMenuItems()
{
    RVFrameController* controller = m_view.frameController();
    // Without a frame controller both fit items are disabled.
    for (ShortCutAxonItem* fit : {m_fitMap, m_fitSelection})
        fit->setEnabled(controller != nullptr && controller->frameActions().validateUserInterfaceItem(fit));
}

void RVZoomPopUpButton::zoomButtonSelected(QAction* item)
{
    if (item == m_fitMap || item == m_fitSelection) {
        if (RVFrameController* controller = m_view.frameController())
            controller->frameActions().perform(static_cast<ShortCutAxonItem*>(item));
    } else if (item == m_custom) {
        OpenCustomField();
    } else {
        // A step's percentage crosses in single precision, as the other zoom steps do.
        const int percent = item->text().chopped(1).toInt();
        // 150% gives 1.5, and 33% gives the float nearest 0.33, about 0.330000013 once widened.
        m_view.setZoomScale(static_cast<double>(static_cast<float>(percent) / 100.0F));
    }
}

void RVZoomPopUpButton::OpenCustomField()
{
    // The field is made once and kept, so its signal is connected a single time however often it
    // opens.
    if (m_customField == nullptr) {
        m_customField = new QLineEdit(this);
        m_customField->setFrame(false);
        m_customField->setValidator(new ZoomScaleNumberFormatter(m_customField));
        connect(m_customField, &QLineEdit::editingFinished, this, &RVZoomPopUpButton::controlTextDidEndEditing);
    }
    m_customField->clear();
    // The insets and the shift together leave 10 pixels free on the left, 20 on the right and 1
    // above and below.
    m_customField->setGeometry(
        rect().adjusted(kFieldInsetX, kFieldInsetY, -kFieldInsetX, -kFieldInsetY).translated(-kFieldShiftX, 0));
    m_customField->show();
    m_customField->setFocus(Qt::OtherFocusReason);
}

void RVZoomPopUpButton::controlTextDidEndEditing()
{
    if (m_customField == nullptr || !m_customField->isVisible())
        return;
    // Read before the focus moves, because losing the focus can itself end the editing and enter
    // this method again.
    const double percent = m_customField->text().toDouble();
    m_view.setFocus(Qt::OtherFocusReason);
    m_customField->hide();
    // Unlike a menu step, a typed 33 is divided in double precision.
    if (percent != 0)
        m_view.setZoomScale(percent / 100);
}
