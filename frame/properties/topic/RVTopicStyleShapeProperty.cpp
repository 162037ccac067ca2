/*
 * Builds the shape controls, binds them to command table rows and narrows the shape pop-up to one
 * kind. The constructor makes the controls through MakeControls and MakeLengthRows;
 * initilizeWithMainFrame fills the dash menu and then calls Bind if there is a controller. The
 * margin and spacing boxes have no fields, so MakeLengthRows and Bind find the same box through
 * the object name that BoxName derives from its key. updateUI works from the pop-up's current tag,
 * so the selected topic's shape must be in the pop-up before it runs.
 */
#include "frame/properties/topic/RVTopicStyleShapeProperty.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <algorithm>

#include "app/core/Config.h"
#include "frame/RVFrameController.h"
#include "frame/command/RVAxonTable.h"
#include "frame/properties/colour/RVColorWell.h"
#include "frame/properties/controls/RVControlBinding.h"
#include "frame/properties/controls/RVLinePreviewImage.h"
#include "frame/properties/controls/RVUnitSpinBox.h"

namespace {

// The engine's shape catalogue, in tag order: topic shapes, then callout shapes.
const char* const kShapeNames[] = {"Underline",       "Rectangle",       "Rounded Rectangle", "Octagon",
                                   "Hexagon",         "Ellipse",         "Diamond",           "Rectangle Balloon",
                                   "Rounded Balloon", "Ellipse Balloon", "Thought Balloon"};
// Follows the table, now 11 names. A topic shape added before the callouts would also move
// kFirstCalloutShape, which is 7, the index of "Rectangle Balloon".
constexpr int kShapeCount = static_cast<int>(std::size(kShapeNames));

// A length box's row, and its limit rows: "%1" is MIN or MAX.
struct LengthRow {
    const char* title;
    const char* key;
    const char* limits;
};
// Kept apart from kLengthRows because these two boxes have fields of their own. MakeControls and
// Bind take index 0 for the width and 1 for the height, so the order must stay.
const LengthRow kSizeRows[] = {
    {"Width", "ID_RIBBON_DEFAULT_GROUP_TOPIC_LAYOUT_SIZE_WIDTH", "ID_RIBBON_DEFAULT_GROUP_TOPIC_LAYOUT_SIZE_%1_WIDTH"},
    {"Height", "ID_RIBBON_DEFAULT_GROUP_TOPIC_LAYOUT_SIZE_HEIGHT",
     "ID_RIBBON_DEFAULT_GROUP_TOPIC_LAYOUT_SIZE_%1_HEIGHT"},
};
// The last two words of each key must be unique in this table, since BoxName makes the object name
// from them and Bind looks the box up by it.
const LengthRow kLengthRows[] = {
    {"Left Margin", "ID_RIBBON_DEFAULT_GROUP_TOPIC_MARGIN_LEFT", "ID_RIBBON_DEFAULT_GROUP_TOPIC_MARGIN_LEFT_%1_WIDTH"},
    {"Right Margin", "ID_RIBBON_DEFAULT_GROUP_TOPIC_MARGIN_RIGHT",
     "ID_RIBBON_DEFAULT_GROUP_TOPIC_MARGIN_RIGHT_%1_WIDTH"},
    {"Top Margin", "ID_RIBBON_DEFAULT_GROUP_TOPIC_MARGIN_TOP", "ID_RIBBON_DEFAULT_GROUP_TOPIC_MARGIN_TOP_%1_WIDTH"},
    {"Bottom Margin", "ID_RIBBON_DEFAULT_GROUP_TOPIC_MARGIN_BOTTOM",
     "ID_RIBBON_DEFAULT_GROUP_TOPIC_MARGIN_BOTTOM_%1_WIDTH"},
    {"Spacing to Parent", "ID_RIBBON_DEFAULT_GROUP_TOPIC_SPACING_PARENT",
     "ID_RIBBON_DEFAULT_GROUP_TOPIC_SPACING_PARENT_%1_HEIGHT"},
    {"Spacing to Siblings", "ID_RIBBON_DEFAULT_GROUP_TOPIC_SPACING_SIBLINGS",
     "ID_RIBBON_DEFAULT_GROUP_TOPIC_SPACING_SIBLINGS_%1_WIDTH"},
};

// Binds the box to its row and its range to the row's limits.
void BindLength(QDoubleSpinBox* box, const RVAxonTable& table, const LengthRow& row)
{
    // The limits cannot be derived from the key, so each row spells out its pattern: the spacing
    // to the parent ends in HEIGHT, the spacing to the siblings in WIDTH.
    const QString limits = QString::fromLatin1(row.limits);
    RVControlBinding::bindLength(box, table, QString::fromLatin1(row.key), limits.arg(QLatin1String("MIN")),
                                 limits.arg(QLatin1String("MAX")));
}

// "ID_..._MARGIN_LEFT" names its box "margin_left".
QString BoxName(const LengthRow& row)
{
    // A start of -2 counts fields from the end, so the last two words remain however long the key
    // is.
    return QString::fromLatin1(row.key).section(QLatin1Char('_'), -2).toLower();
}

// The end is not included: 0 to 7 gives "Underline" up to "Diamond", and 7 to 11 gives the four
// balloons.
QStringList ShapeNames(int first, int end)
{
    QStringList names;
    for (int tag = first; tag < end; ++tag)
        names.append(QObject::tr(kShapeNames[tag]));
    return names;
}

}  // namespace

RVTopicStyleShapeProperty::RVTopicStyleShapeProperty(QWidget* parent) : RVPropertyItem(parent)
{
    // Must come before the resize, whose sizeHint() depends on the layout built here.
    MakeControls();
    // The container stacks its parts by their heights: tall enough for every row.
    resize(width(), std::max(kHeight, sizeHint().height()));
}

void RVTopicStyleShapeProperty::MakeControls()
{
    auto* form = new QFormLayout(this);
    m_shapeButton = new QComboBox(this);
    m_shapeButton->setToolTip(tr("Shape"));
    // The tag is stored as item data, and updateUI reads the shape's kind from that data rather
    // than from the row number.
    for (int tag = 0; tag < kShapeCount; ++tag)
        m_shapeButton->addItem(tr(kShapeNames[tag]), tag);
    // The longest shape names take more than a field beside the labels: the box has a row
    // of its own, below its label, as wide as its longest name.
    m_shapeButton->setMinimumWidth(m_shapeButton->sizeHint().width());
    form->addRow(new QLabel(tr("Shape"), this));
    form->addRow(m_shapeButton);
    m_fillWell = new RVColorWell(this);
    form->addRow(tr("Fill"), m_fillWell);
    m_lineWell = new RVColorWell(this);
    form->addRow(tr("Line"), m_lineWell);
    m_lineWidth = new QDoubleSpinBox(this);
    m_lineWidth->setRange(0, 100);
    form->addRow(tr("Line Width"), m_lineWidth);
    // Stays empty until initilizeWithMainFrame fills in the dash styles.
    m_lineDashButton = new QComboBox(this);
    form->addRow(tr("Dash"), m_lineDashButton);
    m_width = RVUnitSpinBox::lengthBox(this);
    m_height = RVUnitSpinBox::lengthBox(this);
    // One-word names cannot clash with those of BoxName, which have two words, such as
    // "margin_left".
    m_width->setObjectName(QStringLiteral("width"));
    m_height->setObjectName(QStringLiteral("height"));
    form->addRow(tr(kSizeRows[0].title), m_width);
    form->addRow(tr(kSizeRows[1].title), m_height);
    m_aspectLock = new QCheckBox(tr("Keep Proportions"), this);
    form->addRow(m_aspectLock);
    MakeLengthRows(*form);
    m_fitButton = new QPushButton(tr("Fit to Text"), this);
    connect(m_fitButton, &QPushButton::clicked, this, &RVTopicStyleShapeProperty::topicFitToText);
    form->addRow(m_fitButton);
}

// The margins inside the topic and its spacing to its parent and siblings, each named
// after the end of its row's key.
void RVTopicStyleShapeProperty::MakeLengthRows(QFormLayout& form)
{
    for (const LengthRow& row : kLengthRows) {
        // Being a child of this widget is what lets findChild reach the box in Bind, as no pointer
        // to it is stored.
        QDoubleSpinBox* length = RVUnitSpinBox::lengthBox(this);
        length->setObjectName(BoxName(row));
        form.addRow(tr(row.title), length);
    }
}

void RVTopicStyleShapeProperty::initilizeWithMainFrame(RVFrameController* frameController)
{
    RVPropertyItem::initilizeWithMainFrame(frameController);
    // Filled before Bind, so that the dash pop-up has its entries when it is bound; without a
    // controller the menu is still filled.
    RVLinePreviewImage::setDashStyleMenu(*m_lineDashButton);
    if (frameController != nullptr)
        Bind();
}

void RVTopicStyleShapeProperty::Bind()
{
    // Needs a controller: initilizeWithMainFrame calls Bind only for one that is not null, after
    // passing it to the base class.
    const RVAxonTable& table = frameController()->axonTable();
    RVControlBinding::bindPopUp(m_shapeButton, table, QStringLiteral("ID_RIBBON_DEFAULT_GALLERY_TOPIC_SHAPES"));
    RVControlBinding::bindPopUp(m_lineDashButton, table, QStringLiteral("ID_RIBBON_DEFAULT_POPUP_TOPIC_OUTLINE_DASH"));
    m_fillWell->bindRvcolor(table, QStringLiteral("ID_RIBBON_DEFAULT_POPUP_TOPIC_SHAPE_FILL.color"));
    m_lineWell->bindRvcolor(table, QStringLiteral("ID_RIBBON_DEFAULT_POPUP_TOPIC_OUTLINE.color"));
    RVControlBinding::bindSpinBox(m_lineWidth, table, QStringLiteral("ID_RIBBON_DEFAULT_POPUP_TOPIC_SHAPE_OUTLINE"));
    BindLength(m_width, table, kSizeRows[0]);
    BindLength(m_height, table, kSizeRows[1]);
    // Looks up the boxes MakeLengthRows named. Both sides must use BoxName on the same rows, or
    // findChild finds no match and returns null.
    for (const LengthRow& row : kLengthRows)
        BindLength(findChild<QDoubleSpinBox*>(BoxName(row)), table, row);
    // The lock is a number on its row, which the size rows read when they write.
    RVControlBinding::bindCheckBox(m_aspectLock, table,
                                   QStringLiteral("ID_RIBBON_DEFAULT_GROUP_TOPIC_LAYOUT_SIZE_ASPECT_RATIO.intValue"));
}

void RVTopicStyleShapeProperty::updateUI()
{
    // With nothing selected, currentData() is invalid and toInt() gives 0, so the topic shapes are
    // offered.
    const bool callout = m_shapeButton->currentData().toInt() >= kFirstCalloutShape;
    // Single rows can be hidden only through a QListView; with another kind of view the rows are
    // left as they are.
    auto* list = qobject_cast<QListView*>(m_shapeButton->view());
    if (list == nullptr)
        return;
    // Hides a row when its kind differs from the selected one. With "Ellipse" (5) selected, tags 0
    // to 6 show and 7 to 10 are hidden; with "Thought Balloon" (10) it is the other way round.
    // Each call sets every row, so rows hidden earlier come back when the kind changes.
    for (int row = 0; row < m_shapeButton->count(); ++row)
        list->setRowHidden(row, (m_shapeButton->itemData(row).toInt() >= kFirstCalloutShape) != callout);
}

bool RVTopicStyleShapeProperty::sizeAspectRatio() const
{
    return m_aspectLock->isChecked();
}

// As a click, so that the lock's row follows.
void RVTopicStyleShapeProperty::setSizeAspectRatio(bool aspect)
{
    // click() toggles the box, so it may run only when the state differs; asking for the present
    // state does nothing.
    if (m_aspectLock->isChecked() != aspect)
        m_aspectLock->click();
}

QString RVTopicStyleShapeProperty::propertyTitle() const
{
    return RVLocalResString(QStringLiteral("RV_PROPERTYTITLE_TOPIC_SHAPE"));
}

void RVTopicStyleShapeProperty::topicFitToText()
{
    openAxon(kFitToTextAxon);
}

QStringList RVTopicStyleShapeProperty::topicShapeList() const
{
    return ShapeNames(0, kFirstCalloutShape);
}

QStringList RVTopicStyleShapeProperty::calloutShapeList() const
{
    return ShapeNames(kFirstCalloutShape, kShapeCount);
}
