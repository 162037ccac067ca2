/*
 * Shows the text format of the selected topics in a small grid of controls and sends the user's
 * edits back to the engine. updateUI reads the format into m_charSet, the handlers change single
 * items in that same set, and Apply sends it, so an edit made between two refreshes builds on the
 * earlier ones. The font comes back from the shared font panel through a callback, and the two
 * line colours through receivers on the shared colour panel. Alignment and reset do not use the
 * set: the segments are bound to the controller's command table, and reset opens a command of its
 * own.
 */
#include "frame/properties/topic/RVTopicStyleTextProperty.h"

#include <QAction>
#include <QButtonGroup>
#include <QGridLayout>
#include <QMenu>
#include <QPushButton>
#include <QStringList>
#include <QToolButton>

#include "app/bridge/PlvResult.h"
#include "app/bridge/PortalManager.h"
#include "app/core/Config.h"
#include "frame/RVFrameController.h"
#include "frame/properties/colour/RVColorPanel.h"
#include "frame/properties/colour/RVColorReceiver.h"
#include "frame/properties/colour/RVCurrentWindow.h"
#include "frame/properties/colour/RVTextColorWell.h"
#include "frame/properties/controls/RVControlBinding.h"
#include "frame/properties/topic/RVCharFormat.h"
#include "frame/window/RVFontPanel.h"

namespace {

// Shape tags run from 0 to 2. The next value, 3, is kColorTag, so a further shape would collide
// with the colour entry of the menus.
constexpr int kShapeTagCount = 3;
constexpr int kAlignmentCount = 4;
const char* const kAlignmentPictures[kAlignmentCount] = {"btn_text_align_left", "btn_text_align_center",
                                                         "btn_text_align_right", "btn_text_align_justify"};
// The engine's alignment of each segment, in the pictures' order: the engine counts
// justified 0, left 1, right 2 and centred 3.
constexpr int kAlignmentTags[kAlignmentCount] = {1, 3, 2, 0};
// What each segment does, as the menu of the same command names it.
const char* const kAlignmentTitles[kAlignmentCount] = {
    "ID_AXON_ALIGNMENT_ALIGN_TEXT_LEFT", "ID_AXON_ALIGNMENT_ALIGN_TEXT_CENTER", "ID_AXON_ALIGNMENT_ALIGN_TEXT_RIGHT",
    "ID_AXON_ALIGNMENT_ALIGN_TEXT_JUSTIFY"};

// Gives nothing when there is no configuration, and callers then leave the button's icon as it
// was.
std::optional<QIcon> FramePicture(const char* key)
{
    const Config* config = Config::getConfig();
    return config != nullptr ? config->frameImageWithKey(QString::fromLatin1(key)) : std::nullopt;
}

}  // namespace

RVTopicStyleTextProperty::RVTopicStyleTextProperty(QWidget* parent) : RVPropertyItem(parent)
{
    // LetColorsGo uses the receivers and the colour well without a null check, so all three must
    // exist before the section can be hidden or destroyed.
    m_underlineReceiver = new RVColorReceiver([this] { underlineColorChanged(); }, this);
    m_strokeReceiver = new RVColorReceiver([this] { strokeColorChanged(); }, this);
    MakeControls();
    resize(width(), kHeight);
}

// The child widgets are deleted only after this body, in the base destructors, so the colour well
// can still be used here.
RVTopicStyleTextProperty::~RVTopicStyleTextProperty()
{
    LetColorsGo();
}

void RVTopicStyleTextProperty::MakeControls()
{
    auto* grid = new QGridLayout(this);
    m_fontButton = new QPushButton(this);
    m_fontButton->setToolTip(tr("Font"));
    connect(m_fontButton, &QPushButton::clicked, this, &RVTopicStyleTextProperty::openFontPanel);
    grid->addWidget(m_fontButton, 0, 0, 1, 4);
    m_textColorButton = new RVTextColorWell(this);
    m_textColorButton->setToolTip(tr("Text Colour"));
    connect(m_textColorButton, &RVTextColorWell::colorChosen, this, &RVTopicStyleTextProperty::textColorChanged);
    grid->addWidget(m_textColorButton, 1, 0);
    // A title's position in the list becomes its tag: 0 none, 1 single, 2 double. The colour entry
    // has to stay at position 3, because underlineChanged and strokeChanged compare the tag with
    // kColorTag.
    m_underlineButton =
        MakeChoiceButton("ico_textunderline", tr("Underline"),
                         {tr("No Underline"), tr("Single Underline"), tr("Double Underline"), tr("Underline Color")},
                         &RVTopicStyleTextProperty::underlineChanged);
    grid->addWidget(m_underlineButton, 1, 1);
    m_strokeButton =
        MakeChoiceButton("ico_textstroke", tr("Strikeout"),
                         {tr("No Strikeout"), tr("Single Strikeout"), tr("Double Strikeout"), tr("Strikeout Color")},
                         &RVTopicStyleTextProperty::strokeChanged);
    grid->addWidget(m_strokeButton, 1, 2);
    m_resetButton = new QPushButton(tr("Default"), this);
    connect(m_resetButton, &QPushButton::clicked, this, &RVTopicStyleTextProperty::resetTextStyle);
    grid->addWidget(m_resetButton, 1, 3);
    m_paraAlignButton = new QButtonGroup(this);
    m_paraAlignButton->setExclusive(true);
    auto* segments = new QHBoxLayout;
    segments->setSpacing(0);
    for (int id = 0; id < kAlignmentCount; ++id) {
        auto* segment = new QToolButton(this);
        segment->setCheckable(true);
        segment->setToolTip(RVLocalAxonResString(QString::fromLatin1(kAlignmentTitles[id])));
        // The group id is the engine's value, not the position: the centre segment at position 1
        // gets id 3, and the justify segment at position 3 gets id 0. Any lookup in the group must
        // go through kAlignmentTags, as initializeUI does.
        m_paraAlignButton->addButton(segment, kAlignmentTags[id]);
        segments->addWidget(segment);
    }
    grid->addLayout(segments, 2, 0, 1, 4);
}

// A button that always shows its picture and offers its choices, tagged 0 up, in a menu.
QToolButton* RVTopicStyleTextProperty::MakeChoiceButton(const char* pictureKey, const QString& title,
                                                        const QStringList& titles,
                                                        void (RVTopicStyleTextProperty::*chosen)(int))
{
    auto* button = new QToolButton(this);
    // The object name carries the picture key to initializeUI, which loads the icon from it.
    // Renaming the button would lose its picture.
    button->setObjectName(QString::fromLatin1(pictureKey));
    button->setToolTip(title);
    button->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(button);
    for (int tag = 0; tag < titles.size(); ++tag) {
        QAction* item = menu->addAction(titles[tag]);
        item->setData(tag);
        // The tag is captured by value because the loop variable changes; a reference would
        // outlive it.
        connect(item, &QAction::triggered, this, [this, chosen, tag] { (this->*chosen)(tag); });
    }
    button->setMenu(menu);
    return button;
}

void RVTopicStyleTextProperty::initilizeWithMainFrame(RVFrameController* frameController)
{
    // The base gets the controller first, since initializeUI asks for it through frameController()
    // and skips the alignment binding if there is none.
    RVPropertyItem::initilizeWithMainFrame(frameController);
    initializeUI();
}

void RVTopicStyleTextProperty::initializeUI()
{
    for (QToolButton* button : {m_underlineButton, m_strokeButton})
        if (const std::optional<QIcon> picture = FramePicture(button->objectName().toLatin1().constData()))
            button->setIcon(*picture);
    for (int id = 0; id < kAlignmentCount; ++id)
        if (const std::optional<QIcon> picture = FramePicture(kAlignmentPictures[id]))
            m_paraAlignButton->button(kAlignmentTags[id])->setIcon(*picture);
    if (RVFrameController* controller = frameController())
        RVControlBinding::bindSegments(m_paraAlignButton, controller->axonTable(),
                                       QStringLiteral("ID_RIBBON_DEFAULT_POPUP_PARA_ALIGN"));
}

QString RVTopicStyleTextProperty::propertyTitle() const
{
    return RVLocalResString(QStringLiteral("RV_PROPERTYTITLE_TOPIC_TEXT"));
}

void RVTopicStyleTextProperty::updateUI()
{
    // The old set is dropped before reading, and the read goes into a local one. After a failed
    // read m_charSet is therefore empty, not the previous selection's format, and the write
    // methods and Apply then do nothing.
    m_charSet = CKwzParameterSet();
    CKwzParameterSet read;
    if (PlvSucceeded(PortalManager::openAxonOnInitialize(RVCharFormat::kAxon, windowID(), read)))
        m_charSet = read;
    m_textColorButton->setColorWithoutAction(
        RVColor::fromRawColor(ColorItem(RVCharFormat::kTextColor), 0, RVColor::kSolid, windowID()));
    m_underlineColor = RVColor::fromRawColor(ColorItem(RVCharFormat::kUnderlineColor), 0, RVColor::kSolid, windowID());
    ReadFont();
}

// An empty set and a missing item both give 0, so callers cannot tell them from a stored raw value
// of 0.
uint64_t RVTopicStyleTextProperty::ColorItem(uint32_t item) const
{
    return !m_charSet.IsEmpty() && m_charSet.ItemExist(item) ? m_charSet.GetUInt64(item) : 0;
}

// Takes face, size and style out of m_charSet into the fields. Bold and italic are combined as
// bits, so a bold italic font gives 1 | 2 = 3.
void RVTopicStyleTextProperty::ReadFont()
{
    const RVCharFormat::FontItems items = RVCharFormat::readFontItems(m_charSet);
    const QString& name = items.name;
    const int64_t size = items.points;
    int64_t mask = 0;
    if (items.bold)
        mask |= kBold;
    if (items.italic)
        mask |= kItalic;
    // Must be compared before the fields are overwritten. The button text is renewed in any case,
    // while the font panel is touched only when one of the three values differs.
    const bool same = name == m_fontName && size == m_fontSize && mask == m_fontStyleMask;
    m_fontName = name;
    m_fontSize = size;
    m_fontStyleMask = mask;
    m_fontButton->setText(SharedFontText());
    if (!same)
        ShowFont();
}

// Topics of different faces or sizes give a format without that item: the button shows
// what they share, and no family or size for what they do not; without a format, nothing.
QString RVTopicStyleTextProperty::SharedFontText() const
{
    QStringList shared;
    if (!m_fontName.isEmpty())
        shared << getCurrentFont().family();
    if (m_fontSize > 0 && !m_charSet.IsEmpty())
        shared << QString::number(m_fontSize);
    return shared.join(QLatin1Char(' '));
}

// The font panel is shared, so it is updated only while it is visible and aimed at this section;
// otherwise the font of another target would be replaced.
void RVTopicStyleTextProperty::ShowFont()
{
    RVFontPanel* panel = RVFontPanel::sharedFontPanel();
    if (panel != nullptr && panel->isVisible() && panel->isTarget(this))
        panel->setPanelFont(getCurrentFont(), RVCharFormat::sharedParts(m_charSet));
}

QFont RVTopicStyleTextProperty::getCurrentFont() const
{
    return RVCharFormat::fontOf(m_fontName, static_cast<int>(m_fontSize), (m_fontStyleMask & kBold) != 0,
                                (m_fontStyleMask & kItalic) != 0);
}

void RVTopicStyleTextProperty::openFontPanel()
{
    // The panel is aimed at this section first and then given the font to show. Later choices
    // arrive in fontChanged, together with the parts that were chosen.
    RVFontPanel::orderFrontFontPanel(
        this, [this](const QFont& font, RVCharFormat::FontParts parts) { fontChanged(font, parts); });
    RVFontPanel::sharedFontPanel()->setPanelFont(getCurrentFont(), RVCharFormat::sharedParts(m_charSet));
}

void RVTopicStyleTextProperty::fontChanged(const QFont& font, RVCharFormat::FontParts parts)
{
    // The order of the test matters: writeFont is not called on an empty set, and when it returns
    // false nothing is sent.
    if (!m_charSet.IsEmpty() && RVCharFormat::writeFont(m_charSet, font, parts))
        Apply();
}

void RVTopicStyleTextProperty::textColorChanged()
{
    WriteColor(RVCharFormat::kTextColor, m_textColorButton->color().rawcolor());
    Apply();
}

void RVTopicStyleTextProperty::underlineChanged(int tag)
{
    // Choosing the colour entry only toggles the receiver and returns before any write, so the
    // topic keeps its underline until a colour is picked.
    if (tag == kColorTag) {
        if (isActive())
            deactivate();
        else
            activate();
        return;
    }
    WriteShape(RVCharFormat::kUnderline, tag);
    Apply();
}

void RVTopicStyleTextProperty::strokeChanged(int tag)
{
    if (tag == kColorTag) {
        if (m_strokeReceiver->isActive())
            m_strokeReceiver->deactivate();
        else
            m_strokeReceiver->activate(
                RVColor::fromRawColor(ColorItem(RVCharFormat::kStrokeColor), 0, RVColor::kSolid, windowID()));
        return;
    }
    WriteShape(RVCharFormat::kStroke, tag);
    Apply();
}

void RVTopicStyleTextProperty::underlineColorChanged()
{
    RVColorPanel* panel = RVColorPanel::shared();
    if (panel == nullptr)
        return;
    // With nothing selected there is no topic to colour, so the receiver is switched off and the
    // set stays unchanged.
    if (RVCurrentWindow::nothingSelected()) {
        deactivate();
        return;
    }
    RVColor chosen = panel->rvcolor();
    // Transparency is cleared before the raw value is taken, so the field and the set hold the
    // same colour. The field is what activate hands to the receiver next time, even before a
    // refresh.
    chosen.setTransparency(0);
    m_underlineColor = chosen;
    WriteColor(RVCharFormat::kUnderlineColor, chosen.rawcolor());
    Apply();
}

void RVTopicStyleTextProperty::strokeColorChanged()
{
    RVColorPanel* panel = RVColorPanel::shared();
    if (panel == nullptr)
        return;
    if (RVCurrentWindow::nothingSelected()) {
        m_strokeReceiver->deactivate();
        return;
    }
    // The raw value is built from the panel colour's nscolor(), not taken from its rawcolor() as
    // for the underline.
    WriteColor(RVCharFormat::kStrokeColor, RVColor::rawColorFromColor(panel->rvcolor().nscolor()));
    Apply();
}

void RVTopicStyleTextProperty::resetTextStyle()
{
    // m_charSet is not changed here, so the controls show the former values until updateUI runs
    // again.
    openAxon(kResetTextStyleAxon);
}

void RVTopicStyleTextProperty::activate()
{
    m_underlineReceiver->activate(m_underlineColor);
}

void RVTopicStyleTextProperty::deactivate()
{
    m_underlineReceiver->deactivate();
}

bool RVTopicStyleTextProperty::isActive() const
{
    return m_underlineReceiver->isActive();
}

bool RVTopicStyleTextProperty::isStrokeColorActive() const
{
    return m_strokeReceiver->isActive();
}

void RVTopicStyleTextProperty::WriteShape(uint32_t item, int tag)
{
    // A tag outside 0 to 2 is written as 0: 2 stays 2, while -1 or 5 becomes 0, which is the tag
    // of the entry without a line.
    if (!m_charSet.IsEmpty())
        m_charSet.SetUInt(item, KWZ_PARAM_UINT8, tag >= 0 && tag < kShapeTagCount ? static_cast<uint32_t>(tag) : 0);
}

void RVTopicStyleTextProperty::WriteColor(uint32_t item, uint64_t raw)
{
    if (!m_charSet.IsEmpty())
        m_charSet.SetUInt64(item, KWZ_PARAM_UINT64, raw);
}

// Sends the whole format; without one (no view for the window) there is nothing to send.
void RVTopicStyleTextProperty::Apply()
{
    // The handlers write into m_charSet before they get here, so a change made while isUpdating()
    // holds stays in the set but is not sent by this call.
    if (isUpdating() || m_charSet.IsEmpty())
        return;
    PortalManager::openAxonOnApply(RVCharFormat::kAxon, windowID(), m_charSet);
}

void RVTopicStyleTextProperty::setVisible(bool visible)
{
    RVPropertyItem::setVisible(visible);
    if (!visible)
        LetColorsGo();
}

// Runs on hiding and again on destruction, so it must also work when nothing is active any more.
void RVTopicStyleTextProperty::LetColorsGo()
{
    m_underlineReceiver->deactivate();
    m_strokeReceiver->deactivate();
    if (m_textColorButton->isActive())
        m_textColorButton->deactivate();
}
