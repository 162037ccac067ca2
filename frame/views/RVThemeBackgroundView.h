// A backdrop for panels: a plain colour, or a picture repeated from the view's top-left
// corner, filling the whole view.
#pragma once

#include <QBrush>
#include <QColor>
#include <QImage>
#include <QWidget>

class RVThemeBackgroundView : public QWidget {
    Q_OBJECT
public:
    explicit RVThemeBackgroundView(QWidget* parent = nullptr);

    const QBrush& color() const { return m_fill; }
    void setColor(const QColor& color);
    // The picture repeated as the fill.
    void setImage(const QImage& image);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QBrush m_fill;
};
