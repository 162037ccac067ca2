// The box of an icon grid's item: it shows its contents but takes no click, nor do they,
// so that a press anywhere on the item reaches the grid underneath and selects the item.
#pragma once

#include <QFrame>

class IconViewBox : public QFrame {
    Q_OBJECT
public:
    explicit IconViewBox(QWidget* parent = nullptr);
};
