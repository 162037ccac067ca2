#include "frame/views/RVThemeWindow.h"

RVThemeWindow::RVThemeWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setFocusPolicy(Qt::StrongFocus);
}
