/*
 * Offers size, position, reset and save controls for the selected picture. The size, lock and
 * position controls are bound to command table rows in initilizeWithMainFrame; the reset button
 * opens a command instead. Saving asks the engine for the picture's path, then the user for a
 * target, and copies only when both are there. updateUI asks the engine whether the picture
 * command can be opened and covers the whole part when it cannot, and resizeEvent keeps that cover
 * as large as the part.
 */
#include "frame/properties/topic/RVTopicStylePictureProperty.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QPushButton>
#include <algorithm>

#include "app/alerts/RVAlert.h"
#include "app/bridge/PlvResult.h"
#include "app/bridge/PortalManager.h"
#include "app/core/Config.h"
#include "engine/shell/host/PlvFastCall.h"
#include "frame/RVFrameController.h"
#include "frame/command/RVAxonTable.h"
#include "frame/properties/controls/RVControlBinding.h"
#include "frame/properties/controls/RVUnitSpinBox.h"
#include "frame/views/RVClearView.h"
#include "frame/views/RVFileCopy.h"
#include "platform/ui/PlvDialogRunner.h"

namespace {

// Where the picture sits against the topic's text, in the engine's order.
const char* const kPositionNames[] = {"Left of Text", "Right of Text", "Above Text", "Below Text"};

// Builds both limit keys from one pattern: for the dimension "WIDTH" they are
// ID_RIBBON_DEFAULT_EDIT_PICTURE_MIN_WIDTH and ID_RIBBON_DEFAULT_EDIT_PICTURE_MAX_WIDTH.
void BindLength(QDoubleSpinBox* box, const RVAxonTable& table, const char* key, const char* dimension)
{
    const QString limit = QStringLiteral("ID_RIBBON_DEFAULT_EDIT_PICTURE_%1_") + QLatin1String(dimension);
    RVControlBinding::bindLength(box, table, QString::fromLatin1(key), limit.arg(QLatin1String("MIN")),
                                 limit.arg(QLatin1String("MAX")));
}

}  // namespace

RVTopicStylePictureProperty::RVTopicStylePictureProperty(QWidget* parent)
    : RVPropertyItem(parent),
      m_width(RVUnitSpinBox::lengthBox(this)),
      m_height(RVUnitSpinBox::lengthBox(this)),
      m_aspectLock(new QCheckBox(tr("Keep Proportions"), this)),
      m_positionButton(new QComboBox(this)),
      m_resetButton(new QPushButton(tr("Original Size"), this)),
      m_saveButton(new QPushButton(tr("Save Picture..."), this))
{
    auto* form = new QFormLayout(this);
    form->addRow(tr("Width"), m_width);
    form->addRow(tr("Height"), m_height);
    form->addRow(m_aspectLock);
    // The index becomes the item's data, so the order of kPositionNames fixes the tags: "Above
    // Text" carries 2. Reordering the names would change what the bound row means by a number.
    for (int tag = 0; tag < static_cast<int>(std::size(kPositionNames)); ++tag)
        m_positionButton->addItem(tr(kPositionNames[tag]), tag);
    form->addRow(tr("Position"), m_positionButton);
    form->addRow(m_resetButton);
    form->addRow(m_saveButton);
    connect(m_resetButton, &QPushButton::clicked, this, &RVTopicStylePictureProperty::resetPictureSize);
    connect(m_saveButton, &QPushButton::clicked, this, &RVTopicStylePictureProperty::savePictureToFile);
    // The container stacks its parts by their heights: tall enough for every row.
    resize(width(), std::max(kHeight, sizeHint().height()));
}

void RVTopicStylePictureProperty::initilizeWithMainFrame(RVFrameController* frameController)
{
    RVPropertyItem::initilizeWithMainFrame(frameController);
    if (frameController == nullptr)
        return;
    const RVAxonTable& table = frameController->axonTable();
    BindLength(m_width, table, "ID_RIBBON_DEFAULT_EDIT_PICTURE_WIDTH", "WIDTH");
    BindLength(m_height, table, "ID_RIBBON_DEFAULT_EDIT_PICTURE_HEIGHT", "HEIGHT");
    // The size rows read the lock when they write.
    RVControlBinding::bindCheckBox(m_aspectLock, table,
                                   QStringLiteral("ID_RIBBON_DEFAULT_EDIT_PICTURE_SIZE_ASPECT_RATIO.intValue"));
    // A row of the topic's layout set, which the window reads for the shape part too.
    RVControlBinding::bindPopUp(m_positionButton, table, QStringLiteral("ID_RIBBON_DEFAULT_POPUP_PICTURE_ROTATE"));
}

QString RVTopicStylePictureProperty::propertyTitle() const
{
    return RVLocalResString(QStringLiteral("RV_PROPERTYTITLE_TOPIC_PICTURE"));
}

bool RVTopicStylePictureProperty::IsUsable() const
{
    // A window ID of 0 counts as no window: the part is unusable and the engine is not asked.
    const uint64_t window = windowID();
    if (window == 0)
        return false;
    // Only the result code decides; whatever the call puts into this set is dropped.
    CKwzParameterSet unused;
    return PlvSucceeded(PortalManager::openAxonOnInitialize(kPictureUpdateAxon, window, unused));
}

void RVTopicStylePictureProperty::updateUI()
{
    // The QPointer turns null when its cover is deleted, so the usable path below leaves no
    // dangling pointer behind. Deleting first also keeps repeated refreshes from piling up covers,
    // and on the first call it deletes null, which does nothing.
    delete m_mapEditView.data();
    if (IsUsable())
        return;
    m_mapEditView = new RVClearView(this);
    // The cover is not in the form layout, so its place is set by hand. raise() puts it above the
    // controls, and show() is needed because a child added to a visible parent starts hidden.
    m_mapEditView->setGeometry(rect());
    m_mapEditView->raise();
    m_mapEditView->show();
}

void RVTopicStylePictureProperty::resizeEvent(QResizeEvent* event)
{
    RVPropertyItem::resizeEvent(event);
    // Null while the part is usable, as updateUI has then removed the cover.
    if (m_mapEditView != nullptr)
        m_mapEditView->setGeometry(rect());
}

void RVTopicStylePictureProperty::resetPictureSize()
{
    openAxon(kResetPictureSizeAxon);
}

// The engine hands out its own copy of the path; the handle gives it back.
QString RVTopicStylePictureProperty::PictureFile() const
{
    PLVTEXTHANDLE record{nullptr, 0, 0};
    if (PlvFailed(PortalManager::onFastCall(PLVFAST_PICTURE_FILE, windowID(), 0, &record)))
        return {};
    // Copied into a QString before the handle is released below, since the text belongs to the
    // engine. A null text or a length of 0 gives an empty path, which savePictureToFile reports to
    // the user.
    const QString path = record.text != nullptr && record.length > 0
                             ? QString::fromWCharArray(record.text, static_cast<qsizetype>(record.length))
                             : QString();
    // Tests the handle and not the text, so a record that has a handle but no text is released
    // too.
    if (record.handle != 0)
        PortalManager::onFastCall(PLVFAST_RELEASE_STRING, 0, static_cast<uint64_t>(record.handle), nullptr);
    return path;
}

void RVTopicStylePictureProperty::savePictureToFile()
{
    const QString source = PictureFile();
    if (source.isEmpty()) {
        RVAlert::runModal(QStringLiteral("RVALERT_LINK_DONT_OPENPATH"));
        return;
    }
    // suffix() takes what follows the last dot: "photo.old.png" gives "png", and the filter offers
    // "png Files (*.png)" ahead of "All Files (*)". A name without a dot leaves only the second.
    const QString extension = QFileInfo(source).suffix();
    QString filter = tr("All Files (*)");
    if (!extension.isEmpty())
        filter = tr("%1 Files (*.%1)").arg(extension) + QStringLiteral(";;") + filter;
    const QString target = PlvDialogRunner::Current().SaveFileName(window(), QString(), QString(), filter);
    // No target was chosen, so the save ends here without a message.
    if (target.isEmpty())
        return;
    RVFileCopy::copy(source, target);
}
