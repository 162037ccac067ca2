/*
 * Lays out a colour well, a width box and a dash pop-up in a form, then ties them to rows of the
 * command table. The constructor makes the controls without needing a table;
 * initilizeWithMainFrame fills the dash menu and binds all three once there is a frame controller.
 */
#include "frame/properties/topic/RVTopicStyleBranchProperty.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>

#include "app/core/Config.h"
#include "frame/RVFrameController.h"
#include "frame/properties/colour/RVColorWell.h"
#include "frame/properties/controls/RVControlBinding.h"
#include "frame/properties/controls/RVLinePreviewImage.h"

RVTopicStyleBranchProperty::RVTopicStyleBranchProperty(QWidget* parent)
    : RVPropertyItem(parent),
      m_lineDashButton(new QComboBox(this)),
      m_lineWell(new RVColorWell(this)),
      m_lineWidth(new QDoubleSpinBox(this))
{
    auto* form = new QFormLayout(this);
    form->addRow(tr("Line"), m_lineWell);
    // A fixed range, because this box is bound without the limit rows that the length boxes of the
    // other parts have.
    m_lineWidth->setRange(0, 100);
    form->addRow(tr("Line Width"), m_lineWidth);
    form->addRow(tr("Dash"), m_lineDashButton);
    resize(width(), kHeight);
}

void RVTopicStyleBranchProperty::initilizeWithMainFrame(RVFrameController* frameController)
{
    RVPropertyItem::initilizeWithMainFrame(frameController);
    // Comes before the null check and before bindPopUp, so the menu is filled even without a
    // controller and its entries are in place when the pop-up is bound.
    RVLinePreviewImage::setDashStyleMenu(*m_lineDashButton);
    if (frameController == nullptr)
        return;
    const RVAxonTable& table = frameController->axonTable();
    RVControlBinding::bindPopUp(m_lineDashButton, table, QStringLiteral("ID_RIBBON_DEFAULT_POPUP_BRANCH_DASH"));
    m_lineWell->bindRvcolor(table, QStringLiteral("ID_RIBBON_DEFAULT_POPUP_BRANCH_SHAPE.color"));
    RVControlBinding::bindSpinBox(m_lineWidth, table, QStringLiteral("ID_RIBBON_DEFAULT_POPUP_BRANCH_WIDTH"));
}

QString RVTopicStyleBranchProperty::propertyTitle() const
{
    return RVLocalResString(QStringLiteral("RV_PROPERTYTITLE_TOPIC_BRANCH"));
}
