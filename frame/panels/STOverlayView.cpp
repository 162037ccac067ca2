/*
 * Turns a text or a picture into a bezel of fitting size and paints it. Both setters end in
 * FixSize, which resizes, centres and repaints, so new content and its size arrive together.
 * Painting goes by the picture: while it is null the text document is drawn, else the picture
 * alone.
 */
#include "frame/panels/STOverlayView.h"

#include <QAbstractTextDocumentLayout>
#include <QFontDatabase>
#include <QPainter>
#include <QPainterPath>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <cmath>

namespace {

// Room around the text and around a picture.
constexpr QSize kTextMargins(30, 30);
// Totals for both sides, added once to the content: a 100 by 50 picture gets a 130 by 70 bezel,
// with 15 free left and right and 10 above and below.
constexpr QSize kImageMargins(30, 20);

QTextCharFormat TextFormat(double points)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSizeF(points);
    QTextCharFormat format;
    format.setFont(font);
    format.setForeground(Qt::white);
    return format;
}

}  // namespace

STOverlayView::STOverlayView(QWidget* parent) : QWidget(parent), m_label(new QTextDocument(this))
{
    m_label->setDocumentMargin(0);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Nothing shows before the first message.
    resize(0, 0);
}

STOverlayView::~STOverlayView() = default;

void STOverlayView::setLabel(const QString& label, const QString& comment)
{
    // A picture left here would hide the text, since painting asks for it first.
    m_image = QPixmap();
    m_label->clear();
    QTextCursor cursor(m_label);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.setBlockFormat(centred);
    cursor.insertText(label, TextFormat(kLabelPoints));
    if (!comment.isEmpty()) {
        // Without a label, a new block would leave an empty line above the comment.
        if (!label.isEmpty())
            cursor.insertBlock(centred);
        cursor.insertText(comment, TextFormat(kCommentPoints));
    }
    // A width of -1 turns wrapping off, so the size read next is the text's natural one.
    m_label->setTextWidth(-1);
    QSizeF text = m_label->size();
    // A text wider than the overlay wraps to its width, so that the whole message shows.
    const int room = parentWidget() != nullptr ? parentWidget()->width() - kTextMargins.width() : 0;
    if (room > 0 && text.width() > room) {
        m_label->setTextWidth(room);
        text = m_label->size();
    }
    // Centred lines need a definite width to be centred in.
    m_label->setTextWidth(text.width());
    FixSize(QSize(static_cast<int>(std::ceil(text.width())), static_cast<int>(std::ceil(text.height()))), kTextMargins);
}

void STOverlayView::setImage(const QPixmap& image)
{
    m_image = image;
    // Logical size, not pixels: a 200 by 100 picture of pixel ratio 2 takes 100 by 50.
    FixSize(image.deviceIndependentSize().toSize(), kImageMargins);
}

QString STOverlayView::labelToDraw() const
{
    return m_image.isNull() ? m_label->toPlainText() : QString();
}

void STOverlayView::centre()
{
    if (parentWidget() != nullptr)
        move((parentWidget()->width() - width()) / 2, (parentWidget()->height() - height()) / 2);
}

void STOverlayView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath bezel;
    bezel.addRoundedRect(QRectF(rect()), m_bezelRadius, m_bezelRadius);
    painter.fillPath(bezel, QColor::fromRgbF(0, 0, 0, 0.65F));
    if (!m_image.isNull()) {
        const QSizeF size = m_image.deviceIndependentSize();
        painter.drawPixmap(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), m_image);
        return;
    }
    const QSizeF text = m_label->size();
    painter.translate((width() - text.width()) / 2, (height() - text.height()) / 2);
    m_label->drawContents(&painter);
}

void STOverlayView::FixSize(QSize content, QSize margins)
{
    resize(content + margins);
    centre();
    update();
}
