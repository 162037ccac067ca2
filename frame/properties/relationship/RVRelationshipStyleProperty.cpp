/*
 * Shows and changes the line style of a selected relationship. The shape pop-up is handled here: a
 * refresh asks the engine for the shape and selects the matching item, and a user's choice goes
 * back as a command. Dash, arrows, width and colour have no handlers here; they are bound to rows
 * of the frame's command table, so they work only after initilizeWithMainFrame has run with a
 * frame.
 */
#include "frame/properties/relationship/RVRelationshipStyleProperty.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QSignalBlocker>

#include "app/bridge/MindDataset.h"
#include "app/bridge/PlvResult.h"
#include "app/bridge/PortalManager.h"
#include "app/core/Config.h"
#include "frame/RVFrameController.h"
#include "frame/properties/colour/RVColorWell.h"
#include "frame/properties/controls/RVControlBinding.h"
#include "frame/properties/controls/RVLinePreviewImage.h"
#include "params/PlvHostIds.h"

namespace {

// The shape commands set the relationship's shape to the command id less the first.
constexpr uint64_t kFirstShapeAxon = 34129;
// Indexed by tag, giving the engine's shape. The swap of 2 and 3 is its own inverse, but both
// directions still go through this table so that they can't drift apart.
constexpr int kShapeForTag[] = {0, 1, 3, 2};

}  // namespace

// The search starts at tag 1 because tag 0 is also the fallback: shape 3 gives tag 2, while shape
// 0 and an unknown shape such as 7 both give tag 0.
int RVRelationshipStyleProperty::tagForShape(int64_t shape)
{
    for (int tag = 1; tag < 4; ++tag)
        if (kShapeForTag[tag] == shape)
            return tag;
    return 0;
}

// Tag 2 stands for shape 3 and so gives 34129 + 3 = 34132; tag 3 gives 34131. The range test comes
// first because the tag indexes the table.
uint64_t RVRelationshipStyleProperty::axonForTag(int tag)
{
    return tag >= 0 && tag < 4 ? kFirstShapeAxon + static_cast<uint64_t>(kShapeForTag[tag]) : 0;
}

RVRelationshipStyleProperty::RVRelationshipStyleProperty(QWidget* parent) : RVPropertyItem(parent)
{
    _relationshipShapeButton = new QComboBox;
    for (int tag = 0; tag < 4; ++tag)
        _relationshipShapeButton->addItem(RVLocalResString(QStringLiteral("PROPERTY_RELATIONSHIP_SHAPE_%1").arg(tag)),
                                          tag);
    // Qt emits activated only for a user's choice, so the selection made in updateUI doesn't send
    // a command back.
    connect(_relationshipShapeButton, &QComboBox::activated, this,
            &RVRelationshipStyleProperty::relationshipShapeChanged);
    // These three stay empty until initilizeWithMainFrame fills their menus.
    _lineDashButton = new QComboBox;
    _lineBeginArrowButton = new QComboBox;
    _lineEndArrowButton = new QComboBox;
    m_colorWell = new RVColorWell;
    m_lineWidth = new QDoubleSpinBox;
    m_lineWidth->setRange(0, 100);
    m_lineWidth->setSingleStep(0.25);
    // The form is installed on this widget, so each addRow also makes the section the parent and
    // owner of the control.
    auto* form = new QFormLayout(this);
    form->addRow(RVLocalResString(QStringLiteral("PROPERTY_RELATIONSHIP_SHAPE")), _relationshipShapeButton);
    form->addRow(RVLocalResString(QStringLiteral("PROPERTY_LINE_COLOR")), m_colorWell);
    form->addRow(RVLocalResString(QStringLiteral("PROPERTY_LINE_WIDTH")), m_lineWidth);
    form->addRow(RVLocalResString(QStringLiteral("PROPERTY_LINE_DASH")), _lineDashButton);
    form->addRow(RVLocalResString(QStringLiteral("PROPERTY_ARROW_BEGIN")), _lineBeginArrowButton);
    form->addRow(RVLocalResString(QStringLiteral("PROPERTY_ARROW_END")), _lineEndArrowButton);
}

void RVRelationshipStyleProperty::initilizeWithMainFrame(RVFrameController* frameController)
{
    RVPropertyItem::initilizeWithMainFrame(frameController);
    // The menus are filled before the null test, so the pop-ups have their items even without a
    // frame, and before the binding, so that a bound pop-up already has something to select.
    RVLinePreviewImage::setDashStyleMenu(*_lineDashButton);
    RVLinePreviewImage::setArrowStyleMenu(*_lineBeginArrowButton, RVLinePreviewImage::kBegin);
    RVLinePreviewImage::setArrowStyleMenu(*_lineEndArrowButton, RVLinePreviewImage::kEnd);
    if (frameController == nullptr)
        return;
    const RVAxonTable& table = frameController->axonTable();
    RVControlBinding::bindPopUp(_lineDashButton, table,
                                QStringLiteral("ID_RIBBON_DEFAULT_POPUP_RELATIONSHIP_DASH_TYPE"));
    RVControlBinding::bindPopUp(_lineBeginArrowButton, table,
                                QStringLiteral("ID_RIBBON_DEFAULT_POPUP_RELATIONSHIP_ARROW_BEGIN_TYPE"));
    RVControlBinding::bindPopUp(_lineEndArrowButton, table,
                                QStringLiteral("ID_RIBBON_DEFAULT_POPUP_RELATIONSHIP_ARROW_END_TYPE"));
    RVControlBinding::bindSpinBox(m_lineWidth, table,
                                  QStringLiteral("ID_RIBBON_DEFAULT_POPUP_RELATIONSHIP_LINE_WIDTH.floatValue"));
    m_colorWell->bindRvcolor(table, QStringLiteral("ID_RIBBON_DEFAULT_POPUP_RELATIONSHIP_COLOR.color"));
}

QString RVRelationshipStyleProperty::propertyTitle() const
{
    return RVLocalResString(QStringLiteral("RV_PROPERTYTITLE_RELATION"));
}

void RVRelationshipStyleProperty::updateUI()
{
    const uint64_t window = windowID();
    if (window == 0)
        return;
    // One dataset carries both the question and the answer: the window goes in here and the shape
    // is read from it after the call.
    MindDataset mode(kShapeValueDataset);
    mode.setUInt(QStringLiteral("GetCurrentModeWindowID"), window);
    // A refused read, or a selection that is no relationship, shows the first shape.
    const int64_t shape = PlvSucceeded(PortalManager::openNotifyPortal(PLVNOTIFY_RELATIONSHIP_VALUE, mode))
                              ? mode.getInt(QStringLiteral("GetCurrentModeModeValue"))
                              : 0;
    const QSignalBlocker quiet(_relationshipShapeButton);
    _relationshipShapeButton->setCurrentIndex(_relationshipShapeButton->findData(tagForShape(shape)));
}

void RVRelationshipStyleProperty::relationshipShapeChanged()
{
    // A choice outside the table sends nothing: command 0 names no command.
    if (const uint64_t axonID = axonForTag(_relationshipShapeButton->currentData().toInt()))
        openAxon(static_cast<int64_t>(axonID));
}
