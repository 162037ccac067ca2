/*
 * Opens as a top-level window, even with a parent, and accepts focus by Tab or click.
 */
#include "frame/views/RVThemeWindow.h"

RVThemeWindow::RVThemeWindow(QWidget* parent) : QDialog(parent, Qt::Window)
{
    setFocusPolicy(Qt::StrongFocus);
}
