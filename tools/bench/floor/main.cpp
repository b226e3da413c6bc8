// The floor of the start-up benchmark: a bare widgets window of the configuration utility's size.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(1020, 700);
    window.show();
    return app.exec();
}
