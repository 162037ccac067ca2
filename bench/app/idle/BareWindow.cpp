// The reference of an idle map window's cost: Qt's application object with one titled main
// window of a map window's size, nothing else, left to its event loop.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.resize(1024, 720);
    window.show();
    return QApplication::exec();
}
