// An outline row with a small icon left of its text: the icon 16 points square, 3 points
// from the left edge and centred vertically (rounded up), the text from 3 points right of
// the icon to the right edge, cut at its tail. Without an icon the row draws as usual.
#pragma once

#include <QStyledItemDelegate>

class ImageAndTextCell : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kIconSide = 16;
    static constexpr int kInset = 3;

    explicit ImageAndTextCell(QObject* parent = nullptr) : QStyledItemDelegate(parent) {}

    // Empty without an icon.
    static QRect iconRect(const QRect& cell, bool hasIcon);
    static QRect textRect(const QRect& cell, bool hasIcon);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    // The row's options without its icon, which the cell draws itself: the standard
    // drawing would show it a second time.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    // Where the text is drawn in a row.
    virtual QRect textFrame(const QRect& cell, bool hasIcon) const { return textRect(cell, hasIcon); }
};
