/*
 * Connects the shared font and colour panels, the background picture and the document info sheet
 * to the selection of one map window. Traffic runs both ways: the show methods read the selection
 * into a panel, and the change methods write a panel's choice back through the engine or a row of
 * the axon table. Both colour directions ask SelectionColorTarget which row is meant, so what the
 * panel displays and what it changes stay the same item. m_colorUpdating keeps the first direction
 * from setting off the second.
 */
#include "frame/window/RVPanelActions.h"

#include <QFileDialog>

#include "app/bridge/PlvResult.h"
#include "app/bridge/PortalManager.h"
#include "engine/shell/host/PlvFastCall.h"
#include "frame/command/RVAxonTable.h"
#include "frame/command/RVAxonTableRows.h"
#include "frame/command/RVEngineModes.h"
#include "frame/properties/colour/RVColorPanel.h"
#include "frame/properties/topic/RVCharFormat.h"
#include "frame/window/RVColorWells.h"
#include "frame/window/RVDocumentInfoSheet.h"
#include "frame/window/RVFontPanel.h"

namespace {

// The selection kinds and edit modes of the engine's mode query.
constexpr uint32_t kSelectionBoundary = 7;
constexpr uint32_t kSelectionRelationship = 9;
constexpr uint32_t kEditNothing = 0;
constexpr uint32_t kEditTopics = 1;

const char kBackgroundSet[] = "ID_AXON_MAP_BG_PICTURE";

}  // namespace

RVPanelActions::RVPanelActions(RVAxonTable& table, RVColorWells& wells, QWidget* window)
    : m_table(table), m_wells(wells), m_window(window)
{
}

RVPanelActions::~RVPanelActions()
{
    // The sheet's finished handler uses this object, so the sheet must not outlive it.
    delete m_docinfo;
}

bool RVPanelActions::changeFont(const QFont& font, RVCharFormat::FontParts parts) const
{
    const uint64_t windowID = m_table.activeWindowID();
    CKwzParameterSet format;
    // The engine fills the set from the selection first, and the font is written into that. A
    // failed call or an empty set means there is no character format to change.
    if (PlvFailed(PortalManager::openAxonOnInitialize(kCharFormatAxon, windowID, format)) || format.IsEmpty())
        return false;
    if (!RVCharFormat::writeFont(format, font, parts))
        return true;
    return PlvSucceeded(PortalManager::openAxonOnApply(kCharFormatAxon, windowID, format));
}

void RVPanelActions::changeRvcolor(const RVColor& color, bool wellActivating) const
{
    // Drops colours that are not a choice for the selection: one showSelectionColor is just
    // putting into the panel, one that comes from a well being activated, and one meant for a well
    // that is active.
    if (m_colorUpdating || wellActivating || m_wells.activeColorWellCount() != 0)
        return;
    const std::optional<ColorTarget> target = SelectionColorTarget();
    if (!target)
        return;
    m_table.openParametsetState(QString::fromLatin1(target->setKey));
    if (RVAxonTableItem* row = m_table.item(QString::fromLatin1(target->rowKey)))
        row->setColor(color);
}

void RVPanelActions::showSelectionFont(RVFontPanel& panel) const
{
    const uint64_t windowID = m_table.activeWindowID();
    CKwzParameterSet format;
    if (PlvFailed(PortalManager::openAxonOnInitialize(kCharFormatAxon, windowID, format)))
        return;
    const QFont font = RVCharFormat::readFont(format);
    const RVCharFormat::FontParts shared = RVCharFormat::sharedParts(format);
    // This method only reads, so the command is finalized rather than applied, after the font and
    // its shared parts have been taken from the set.
    if (!format.IsEmpty())
        PortalManager::openAxonOnFinalize(kCharFormatAxon, windowID, format);
    if (!panel.shows(font, shared))
        panel.setPanelFont(font, shared);
}

void RVPanelActions::showSelectionColor(RVColorPanel& panel)
{
    const std::optional<ColorTarget> target = SelectionColorTarget();
    if (!target)
        return;
    panel.showAutoButton(target->autoButton, target->noneButton);
    m_table.openParametsetState(QString::fromLatin1(target->setKey));
    const RVAxonTableItem* row = m_table.item(QString::fromLatin1(target->rowKey));
    if (row == nullptr || (panel.heldColor() != nullptr && *panel.heldColor() == row->color()))
        return;
    // The panel sends a colour it is given without a raw value straight back as its
    // action; this window drops it meanwhile.
    m_colorUpdating = true;
    panel.setRvcolor(row->color());
    m_colorUpdating = false;
}

std::optional<RVPanelActions::ColorTarget> RVPanelActions::SelectionColorTarget() const
{
    const std::optional<PLVMODES> read = RVEngineModes::read(m_table.activeWindowID());
    if (!read)
        return std::nullopt;
    const PLVMODES& modes = *read;
    // Only the low four bits hold the selection kind: 0x17 gives 7, a boundary. A selected
    // boundary or relationship is decided here, before the edit mode is looked at.
    switch (modes.selectionMode & 0xF) {
        case kSelectionBoundary:
            return ColorTarget{"ID_AXON_BOUNDARY_SHAPE_DIALOG", "ID_RIBBON_DEFAULT_BUTTON_BOUNDARY_LINE_COLOR", false,
                               true};
        case kSelectionRelationship:
            return ColorTarget{"ID_AXON_RELATIONSHIP_SHAPE_DIALOG", "ID_RIBBON_DEFAULT_POPUP_RELATIONSHIP_COLOR", false,
                               false};
        default: break;
    }
    if (modes.editMode == kEditNothing)
        return ColorTarget{kBackgroundSet, "ID_AXON_MAP_BG_PICTURE", false, false};
    if (modes.editMode == kEditTopics)
        return ColorTarget{"ID_AXON_TOPIC_PRESENT_SHAPE_POPUP", "ID_RIBBON_DEFAULT_POPUP_TOPIC_SHAPE_FILL", false,
                           true};
    // In any other edit mode there is no colour to show or change, and both callers return without
    // doing anything.
    return std::nullopt;
}

void RVPanelActions::backgroundFill(int64_t axonID) const
{
    // The no-colour and solid choices belong to the colour panel, which shows itself.
    if (axonID != RVAxonTableRows::kFillTexture)
        return;
    const QString path = QFileDialog::getOpenFileName(m_window, QString(), QString(),
                                                      QStringLiteral("Pictures (*.jpg *.png *.gif *.bmp *.tiff)"),
                                                      nullptr, QFileDialog::DontUseNativeDialog);
    // A cancelled dialog gives an empty path, and the background stays as it is.
    if (!path.isEmpty())
        setBackgroundTexture(path);
}

void RVPanelActions::setBackgroundTexture(const QString& path) const
{
    m_table.openParametsetState(QString::fromLatin1(kBackgroundSet));
    if (RVAxonTableItem* row = m_table.item(QStringLiteral("ID_AXON_MAP_BG_PICTURE_TEXTURE")))
        row->setText(path);
}

void RVPanelActions::orderFrontDocinfoPanel()
{
    RVParamsetTableItem* set =
        m_table.paramsetTable().at(QStringLiteral("ID_AXON_FRAME_DOC_PROPERTIES_MAP_INFO")).get();
    // A sheet that is still there is not opened twice, and none is made when the set cannot be
    // opened.
    if (m_docinfo != nullptr || !m_table.openParametsetItem(*set))
        return;
    m_docinfo = new RVDocumentInfoSheet(m_table, m_window);
    QObject::connect(m_docinfo, &QDialog::finished, m_docinfo, [this, set](int code) {
        // Applying marks the map changed, so a sheet closed with no field edited applies nothing.
        if (code == QDialog::Accepted && m_docinfo->isEdited())
            set->apply();
        // Deleted later, not at once, because the sheet is still sending the signal that runs this
        // handler.
        m_docinfo->deleteLater();
    });
    // Returns at once without waiting for the person, which is why the result is handled in the
    // finished handler connected above.
    m_docinfo->open();
}
