// The text of the map's tooltip, drawn at its own size.
#pragma once

#include <QSize>
#include <QString>
#include <QWidget>

class RVTooltipField : public QWidget {
    Q_OBJECT
public:
    explicit RVTooltipField(QWidget* parent);

    const QString& text() const { return m_text; }
    void setText(const QString& text);
    // The size the text takes.
    QSize textSize() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
};
