#include "frame/sheet/RVTopicTextView.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPalette>
#include <algorithm>
#include <cwchar>

#include "app/bridge/PlvEnginePath.h"
#include "app/bridge/PlvResult.h"
#include "app/bridge/PortalManager.h"
#include "engine/shell/FrameApiImage.h"
#include "frame/RVFrameController.h"
#include "frame/RVSheetCanvas.h"
#include "frame/RVSheetView.h"
#include "frame/properties/colour/RVColor.h"
#include "frame/properties/topic/RVCharFormat.h"
#include "params/PlvHostIds.h"
#include "params/axon/PlvAxonIDs.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

constexpr uint32_t kUpdateUI = 0x40012;
constexpr double kPointsPerInch = 72;
// A text colour lighter than this would hardly show on the editor's white: the editor
// then lies dark under it.
constexpr double kLightText = 0.6;
constexpr QRgb kDarkBase = qRgb(48, 48, 48);

bool IsReturn(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

}  // namespace

RVTopicTextView::RVTopicTextView(RVSheetView& view) : QPlainTextEdit(view.canvas()), m_view(view)
{
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setGeometry(0, 0, 1, 1);
    hide();
    connect(this, &QPlainTextEdit::textChanged, this, &RVTopicTextView::textDidChange);
}

void RVTopicTextView::showTextBox(const QRectF& box, std::vector<std::unique_ptr<QKeyEvent>> typed)
{
    textDidEndEditing();
    m_cancelInputOperation = false;
    const QString text = ReadTopicText();
    TakeTopicFormat();
    m_topicRect = box;
    m_topicOrigText = text;
    m_editing = true;
    clear();
    adjustTextViewSize();
    show();
    setFocus(Qt::OtherFocusReason);
    if (!typed.empty() && window()->focusWidget() == this) {
        // Given at once, before the event loop turns again: a key typed later comes after.
        for (const std::unique_ptr<QKeyEvent>& key : typed)
            QCoreApplication::sendEvent(m_editing ? static_cast<QWidget*>(this) : &m_view, key.get());
        return;
    }
    setPlainText(text);
    selectAll();
}

// The engine's text ends with its last paragraph's line end, which the box leaves out.
QString RVTopicTextView::ReadTopicText() const
{
    CKwzParameterSet set;
    if (PlvFailed(PortalManager::openAxonOnInitialize(PLVAXON_TOPIC_REPLACE_TEXT, m_view.windowID(), set)) ||
        set.IsEmpty() || !set.ItemExist(kTextItem))
        return {};
    const wchar_t* engineText = set.GetString(kTextItem);
    QString text = PlvPlatformString(engineText, engineText != nullptr ? std::wcslen(engineText) : 0);
    if (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

// Without a format from the engine the text shows in the application's font at the
// editor's own size. Font and palette are set whole at each edit, so nothing of the last
// topic's stays.
void RVTopicTextView::TakeTopicFormat()
{
    CKwzParameterSet format;
    const bool read =
        PlvSucceeded(PortalManager::openAxonOnInitialize(RVCharFormat::kAxon, m_view.windowID(), format)) &&
        !format.IsEmpty();
    const RVCharFormat::FontItems items = RVCharFormat::readFontItems(format);
    QFont topicFont = read && !items.name.isEmpty() ? RVCharFormat::fontOf(items.name, 0, items.bold, items.italic)
                                                    : QApplication::font(this);
    if (read) {
        topicFont.setBold(items.bold);
        topicFont.setItalic(items.italic);
    }
    setFont(topicFont);
    // A height in hundredths of a point; the canvas has PLV_CONTENT_PIXELS_PER_INCH points
    // an inch.
    m_fontPoints = read && format.ItemExist(RVCharFormat::kHeight) && format.GetInt(RVCharFormat::kHeight) > 0
                       ? format.GetInt(RVCharFormat::kHeight) / 100.0 * PLV_CONTENT_PIXELS_PER_INCH / kPointsPerInch
                       : kFontPoints;
    QPalette colours = QApplication::palette(this);
    const QColor text = read && format.ItemExist(RVCharFormat::kTextColor)
                            ? RVColor::colorFromRawColor(format.GetUInt64(RVCharFormat::kTextColor), m_view.windowID())
                            : QColor();
    if (text.isValid()) {
        colours.setColor(QPalette::Text, text);
        if (text.lightnessF() > kLightText)
            colours.setColor(QPalette::Base, QColor(kDarkBase));
    }
    setPalette(colours);
}

void RVTopicTextView::adjustTextViewSize()
{
    const double zoom = m_view.zoomScale();
    QFont shown = font();
    // The canvas counts in the map's points, one pixel each at full size.
    shown.setPixelSize(std::max(1, qRound(m_fontPoints * zoom)));
    setFont(shown);
    const QRectF inside = m_topicRect.adjusted(kInset, kInset, -kInset, -kInset);
    const QSizeF least(std::max(inside.width(), 1.0) * zoom, std::max(inside.height(), 1.0) * zoom);
    const QSizeF text = TextSize();
    const QSizeF size(std::clamp(text.width(), least.width(), std::max(least.width(), kMaxWidth * zoom)),
                      std::clamp(text.height(), least.height(), std::max(least.height(), kMaxHeight * zoom)));
    setMinimumSize(least.toSize());
    // A text larger than the topic grows the box evenly about the topic's middle, so that
    // the box stays over its topic.
    QRectF frame(QPointF(), size);
    frame.moveCenter(inside.center() * zoom);
    setGeometry(frame.toAlignedRect());
}

// The room the text takes with the editor's margins and a caret at the end of a line.
QSizeF RVTopicTextView::TextSize() const
{
    const QFontMetricsF metrics(font());
    double widest = 0;
    const QStringList lines = toPlainText().split(QLatin1Char('\n'));
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const double margins = 2 * (frameWidth() + document()->documentMargin());
    return {widest + margins + metrics.averageCharWidth(),
            static_cast<double>(lines.size()) * metrics.lineSpacing() + margins};
}

void RVTopicTextView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        clear();
        m_cancelInputOperation = true;
        textDidEndEditing();
    } else if (IsReturn(event) && event->modifiers().testFlag(Qt::ShiftModifier)) {
        insertPlainText(QStringLiteral("\n"));
    } else if (IsReturn(event)) {
        textDidEndEditing();
    } else {
        QPlainTextEdit::keyPressEvent(event);
    }
}

// The edit stays open while another window is active, as a text field's does.
void RVTopicTextView::focusOutEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusOutEvent(event);
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        textDidEndEditing();
}

void RVTopicTextView::textDidChange()
{
    if (!m_editing)
        return;
    adjustTextViewSize();
    m_view.canvas()->invalidate();
}

void RVTopicTextView::removeTextBox()
{
    textDidEndEditing();
}

void RVTopicTextView::textDidEndEditing()
{
    if (!m_editing)
        return;
    m_editing = false;
    const QString text = toPlainText();
    if (!m_cancelInputOperation && text != m_topicOrigText)
        ApplyText(text);
    if (window()->focusWidget() == this)
        m_view.setFocus(Qt::OtherFocusReason);
    hide();
    clear();
    QMetaObject::invokeMethod(
        &m_view,
        [view = &m_view] {
            if (RVFrameController* controller = view->frameController())
                controller->dispatchWidgetCommand(kUpdateUI, view->windowID());
        },
        Qt::QueuedConnection);
}

// A line feed starts a paragraph of the topic's text.
void RVTopicTextView::ApplyText(const QString& text) const
{
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_TEXT), false);
    set.SetString(kTextItem, PlvEngineString(text).c_str());
    PortalManager::openAxonOnApply(PLVAXON_TOPIC_REPLACE_TEXT, m_view.windowID(), set);
}
