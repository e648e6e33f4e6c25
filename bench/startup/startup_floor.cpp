// The floor for the start-up benchmark: a bare Qt Widgets program showing one frameless window of
// the calculator's size with 40 push buttons, and nothing else.
#include <QApplication>
#include <QPushButton>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.resize(443, 388);
    for (int i = 0; i < 40; ++i) {
        auto* button = new QPushButton(QString::number(i), &window);
        button->setGeometry(8 + (i % 8) * 54, 120 + (i / 8) * 52, 50, 48);
    }
    window.show();
    return QApplication::exec();
}
