/*
 * Builds the find window and keeps its controls in step with one shared map of find settings. Each
 * control reads its value from that map when built and writes user changes straight back, so an
 * action never has to read the controls. Running an action finds the current map window, makes
 * sure its find parameter set has been opened, copies the whole map into that window's rows and
 * applies the command. The option button's checked state decides both whether the options show and
 * how tall the window is.
 */
#include "frame/panels/RVFindPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/core/Config.h"
#include "app/core/RVApplicationSite.h"
#include "app/document/RVDocument.h"
#include "frame/RVFrameController.h"
#include "frame/command/RVAxonTable.h"
#include "frame/window/RVToolWindow.h"

namespace {

// Names the parameter set in the window's paramset table. The three names below are items, used
// both as keys of the find state and as names of rows in the window's table.
const char kFindSet[] = "ID_AXON_EDIT_FIND";
const char kFindString[] = "ID_AXON_EDIT_FIND_STRING";
const char kReplaceString[] = "ID_AXON_EDIT_REPLACE_STRING";
const char kDirection[] = "ID_AXON_EDIT_FIND_DIRECTION";
// The options shown as switches; the replace mode, message and type keep their state.
const char* const kSwitches[] = {
    "ID_AXON_EDIT_FIND_MACTHCASE", "ID_AXON_EDIT_FIND_WHOLEWORDONLY", "ID_AXON_EDIT_FIND_WHILDCARD",
    "ID_AXON_EDIT_FIND_REGEX",     "ID_AXON_EDIT_FIND_TOPIC",         "ID_AXON_EDIT_FIND_NOTE",
    "ID_AXON_EDIT_FIND_HYPERLINK", "ID_AXON_EDIT_FIND_TEXTMARKER",    "ID_AXON_EDIT_FIND_RESOURCE",
    "ID_AXON_EDIT_FIND_COMMENT",   "ID_AXON_EDIT_FIND_IGNORECOLLAPSE"};

// The state is kept for the life of the process and shared by every window; a panel
// made without a configuration edits a state of its own.
QVariantMap& FindState()
{
    static QVariantMap detached;
    Config* config = Config::getConfig();
    return config != nullptr ? config->findInfo() : detached;
}

// The QPointer turns null when the panel is destroyed, so the next sharedFindPanel() makes a new
// one instead of returning a dangling pointer.
QPointer<RVFindPanel>& Shared()
{
    static QPointer<RVFindPanel> panel;
    return panel;
}

QString Title(const char* key)
{
    return RVLocalResString(QString::fromLatin1(key));
}

}  // namespace

// isText picks how CopyFindState() writes the value: as a string for the find and replace texts,
// as an integer for the rest. The array size is fixed, so adding a key means changing the 17 here
// and in the header.
const std::array<RVFindPanel::FindKey, 17>& RVFindPanel::findKeys()
{
    static const std::array<FindKey, 17> keys = {{
        {kFindString, true},
        {kReplaceString, true},
        {kDirection, false},
        {"ID_AXON_EDIT_FIND_MACTHCASE", false},
        {"ID_AXON_EDIT_FIND_WHILDCARD", false},
        {"ID_AXON_EDIT_FIND_WHOLEWORDONLY", false},
        {"ID_AXON_EDIT_FIND_REPLACEMODE", false},
        {"ID_AXON_EDIT_FIND_TOPIC", false},
        {"ID_AXON_EDIT_FIND_NOTE", false},
        {"ID_AXON_EDIT_FIND_HYPERLINK", false},
        {"ID_AXON_EDIT_FIND_TEXTMARKER", false},
        {"ID_AXON_EDIT_FIND_RESOURCE", false},
        {"ID_AXON_EDIT_FIND_COMMENT", false},
        {"ID_AXON_EDIT_FIND_IGNORECOLLAPSE", false},
        {"ID_AXON_EDIT_FIND_IGNORE_MESSAGE", false},
        {"ID_AXON_EDIT_FIND_REGEX", false},
        {"ID_AXON_EDIT_FIND_TYPE", false},
    }};
    return keys;
}

uint64_t RVFindPanel::axonForTag(int tag)
{
    // Tag 3 stands for "find previous" in the menus, but the engine registers no command
    // for it; the direction in the find state decides which way a find runs.
    switch (tag) {
        case kTagFindNext: return 0x8027;
        case kTagReplace: return 0x802B;
        case kTagReplaceAll: return 0x802C;
        default: return 0;
    }
}

RVFindPanel* RVFindPanel::sharedFindPanel()
{
    if (Shared() == nullptr)
        Shared() = new RVFindPanel;
    return Shared();
}

// Reads the shared state, not the field, so it works before a panel has been made.
bool RVFindPanel::canFindNext()
{
    return !FindState().value(QString::fromLatin1(kFindString)).toString().isEmpty();
}

RVFindPanel::RVFindPanel(QWidget* parent) : QWidget(parent, Qt::Tool)
{
    setWindowTitle(Title("RVFIND_TITLE"));
    auto* layout = new QVBoxLayout(this);
    // The height is the option button's, not the layout's.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(4);
    // The three Build calls add to the layout from top to bottom. BuildButtons() also makes the
    // option button, which resizeTargetRect() reads below.
    BuildFields(layout);
    BuildButtons(layout);
    line_ = new QFrame;
    line_->setFrameShape(QFrame::HLine);
    layout->addWidget(line_);
    BuildOptions(layout);
    layout->addStretch();
    // The width has to be set first, because resizeTargetRect() keeps the current width and
    // replaces only the height.
    resize(420, kHeightWithoutOptions);
    setGeometry(resizeTargetRect());
    RVToolWindow::install(*this, RVToolWindow::Placement::BesideMapWindow);
    // The find keys pressed in the panel itself lead back to the text to find.
    connect(new QShortcut(QKeySequence::Find, this), &QShortcut::activated, this, &RVFindPanel::focusFindField);
}

void RVFindPanel::BuildFields(QVBoxLayout* layout)
{
    auto* form = new QFormLayout;
    for (const char* key : {kFindString, kReplaceString}) {
        // The field has no parent yet; it gets one when the form joins the panel's layout.
        auto* field = new QLineEdit(FindState().value(QString::fromLatin1(key)).toString());
        field->setObjectName(QString::fromLatin1(key));
        // textEdited fires for typing but not for setText(), so only the user's changes reach the
        // state. The lambda keeps the key's pointer, which stays valid because it points to a
        // static array.
        connect(field, &QLineEdit::textEdited, this,
                [key](const QString& text) { FindState().insert(QString::fromLatin1(key), text); });
        // The panel is no dialog, so its default button takes no Return by itself.
        connect(field, &QLineEdit::returnPressed, this, [this] { onAction(kTagFindNext); });
        // Compares addresses, not text. That works because the loop takes its keys from these same
        // two arrays.
        form->addRow(Title(key == kFindString ? "RVFIND_FIND" : "RVFIND_REPLACE"), field);
        if (key == kFindString)
            m_findField = field;
    }
    layout->addLayout(form);
}

void RVFindPanel::BuildButtons(QVBoxLayout* layout)
{
    auto* row = new QHBoxLayout;
    btnOption_ = new QToolButton;
    btnOption_->setCheckable(true);
    btnOption_->setArrowType(Qt::RightArrow);
    btnOption_->setText(Title("RVFIND_OPTIONS"));
    btnOption_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // A checkable button flips its state before it emits clicked, so toggleOptions() already sees
    // the new one.
    connect(btnOption_, &QToolButton::clicked, this, &RVFindPanel::toggleOptions);
    row->addWidget(btnOption_);
    row->addStretch();
    const std::pair<int, const char*> buttons[] = {
        {kTagReplaceAll, "RVFIND_REPLACE_ALL"}, {kTagReplace, "RVFIND_REPLACE_BUTTON"}, {kTagFindNext, "RVFIND_NEXT"}};
    for (const auto& [tag, title] : buttons) {
        auto* button = new QPushButton(Title(title));
        button->setObjectName(QString::fromLatin1(title));
        button->setDefault(tag == kTagFindNext);
        // The tag is captured with an initializer because a structured binding cannot be captured
        // by name before C++20.
        connect(button, &QPushButton::clicked, this, [this, tag = tag] { onAction(tag); });
        row->addWidget(button);
    }
    layout->addLayout(row);
}

QWidget* RVFindPanel::BoundCheckBox(const char* key, const QString& title)
{
    auto* box = new QCheckBox(title);
    box->setObjectName(QString::fromLatin1(key));
    // Set before the signal is connected, so building the box writes nothing back. A key missing
    // from the state reads as 0 and leaves the box unticked.
    box->setChecked(FindState().value(QString::fromLatin1(key)).toInt() != 0);
    connect(box, &QCheckBox::toggled, this,
            [key](bool on) { FindState().insert(QString::fromLatin1(key), on ? 1 : 0); });
    return box;
}

void RVFindPanel::BuildOptions(QVBoxLayout* layout)
{
    m_options = new QWidget;
    auto* options = new QGridLayout(m_options);
    options->setContentsMargins(0, 0, 0, 0);
    options->setVerticalSpacing(2);
    auto* direction = new QComboBox;
    direction->setObjectName(QString::fromLatin1(kDirection));
    for (const char* title : {"RVFIND_FORWARD", "RVFIND_BACKWARD", "RVFIND_SUBTOPICS", "RVFIND_WHOLE_MAP"})
        direction->addItem(Title(title));
    // The state stores the item's position: 0 forward, 1 backward, 2 subtopics, 3 whole map.
    // Reordering the titles would change what a stored number means. As with the boxes, this comes
    // before the connection.
    direction->setCurrentIndex(FindState().value(QString::fromLatin1(kDirection)).toInt());
    connect(direction, &QComboBox::currentIndexChanged, this,
            [](int index) { FindState().insert(QString::fromLatin1(kDirection), index); });
    options->addWidget(direction, 0, 0, 1, 2);
    // Starts at 2 because the direction box fills both columns of row 0. The first switch lands in
    // row 1, column 0, and the eleventh, with at = 12, in row 6, column 0.
    int at = 2;
    for (const char* key : kSwitches) {
        options->addWidget(BoundCheckBox(key, RVLocalAxonResString(QString::fromLatin1(key))), at / 2, at % 2);
        ++at;
    }
    layout->addWidget(m_options);
    // Matches the option button, which starts unchecked.
    m_options->setVisible(false);
}

void RVFindPanel::orderFront(int tag)
{
    setGeometry(resizeTargetRect());
    if (tag == kTagFindNext || tag == kTagFindPrevious) {
        onAction(tag);
        return;
    }
    show();
    raise();
    activateWindow();
    focusFindField();
}

void RVFindPanel::focusFindField()
{
    // Whatever had the keys when the panel was used last (a button clicked, a box
    // ticked), a word typed next replaces the text to find.
    m_findField->setFocus(Qt::ShortcutFocusReason);
    m_findField->selectAll();
}

QRect RVFindPanel::resizeTargetRect() const
{
    // With the button checked, a panel 420 wide at 100, 100 gets the frame 100, 100, 420, 320;
    // unchecked, the height is 95.
    const int height = btnOption_->isChecked() ? kHeightWithOptions : kHeightWithoutOptions;
    const QRect now = geometry();
    return {now.left(), now.top(), now.width(), height};
}

void RVFindPanel::toggleOptions()
{
    btnOption_->setArrowType(btnOption_->isChecked() ? Qt::DownArrow : Qt::RightArrow);
    m_options->setVisible(btnOption_->isChecked());
    // Two running animations would both set the geometry. Stopping the old one also lets it delete
    // itself, and the QPointer goes null after that, so a finished animation is never touched
    // here.
    if (m_animation != nullptr)
        m_animation->stop();
    m_animation = new QPropertyAnimation(this, "geometry", this);
    m_animation->setDuration(kAnimationMillis);
    // Starts from the present frame, so a click halfway through an animation turns it round from
    // where it stands.
    m_animation->setStartValue(geometry());
    m_animation->setEndValue(resizeTargetRect());
    m_animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// Gives null unless the current document has a window with an active sheet view, so callers need
// only one test.
RVFrameController* RVFindPanel::CurrentMapWindow()
{
    RVApplicationSite* documents = RVApplicationSite::current();
    RVDocument* document = documents != nullptr ? documents->currentDocument() : nullptr;
    RVFrameController* window = document != nullptr ? document->frameController() : nullptr;
    return window != nullptr && window->activeSheetView() != nullptr ? window : nullptr;
}

// Writes every key, including those without a control in the panel. A key absent from the state is
// written as an empty text or 0, which replaces whatever the window's row held before.
void RVFindPanel::CopyFindState(RVFrameController& window)
{
    const QVariantMap& state = FindState();
    for (const FindKey& key : findKeys()) {
        RVAxonTableItem* row = window.axonTable().item(QString::fromLatin1(key.key));
        const QVariant value = state.value(QString::fromLatin1(key.key));
        if (key.isText)
            row->setText(value.toString());
        else
            row->setIntValue(value.toLongLong());
    }
}

bool RVFindPanel::onAction(int tag)
{
    RVFrameController* window = CurrentMapWindow();
    if (window == nullptr)
        return false;
    RVParamsetTableItem& set = *window->axonTable().paramsetTable().at(QString::fromLatin1(kFindSet));
    // Each window holds its own copy of the parameters: one never read yet is read before
    // it is written, or the find would go out without the engine's own items.
    if (set.parameterset().IsEmpty() && !window->axonTable().openParametsetItem(set))
        return false;
    // Has to precede apply(), since the command runs with the values in this window's rows.
    CopyFindState(*window);
    const uint64_t axonID = axonForTag(tag);
    // A tag without a command counts as success once the state is copied; tag 3 takes this way.
    return axonID == 0 || set.apply(axonID);
}
