// The bezel of an on-screen message: a dark translucent rounded rectangle holding either
// a picture or a label with a comment under it, centred in the overlay that covers a
// view and keeping its size when that view resizes.
#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

class QTextDocument;

class STOverlayView : public QWidget {
    Q_OBJECT
public:
    static constexpr double kLabelPoints = 20;
    static constexpr double kCommentPoints = 18;

    explicit STOverlayView(QWidget* parent);
    ~STOverlayView() override;

    // The label alone, the comment alone, or the comment on its own line under the label,
    // wrapped to the overlay's width when wider; the picture goes.
    void setLabel(const QString& label, const QString& comment);
    // Shown instead of any text.
    void setImage(const QPixmap& image);
    const QPixmap& image() const { return m_image; }
    // The message as laid out, empty while a picture shows.
    QString labelToDraw() const;
    double bezelRadius() const { return m_bezelRadius; }
    void setBezelRadius(double radius) { m_bezelRadius = radius; }
    // Centres the bezel in the overlay again, at its size.
    void centre();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void FixSize(QSize content, QSize margins);

    QTextDocument* m_label;
    QPixmap m_image;
    double m_bezelRadius = 10;
};
