#include "frame/views/IconViewBox.h"

IconViewBox::IconViewBox(QWidget* parent) : QFrame(parent)
{
    // Covers the box's children too, whenever they are added.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}
