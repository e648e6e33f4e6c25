// The floor for the typing benchmark: a bare Qt window with one display label that sums what is
// typed ("1234567+...=") and puts the result on the clipboard at "=" or Enter, as the
// calculator's auto-copy does. Escape clears.
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QWidget>

namespace {

class Keypad : public QWidget {
  public:
    Keypad() : QWidget(nullptr, Qt::FramelessWindowHint), display_(this) {
        resize(443, 388);
        display_.setGeometry(8, 16, 425, 49);
        display_.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        display_.setText(QStringLiteral("0"));
    }

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        const QString text = event->text();
        const QChar c = text.isEmpty() ? QChar() : text.front();
        if (c.isDigit()) {
            entry_ = entry_ * 10 + c.digitValue();
            display_.setText(QString::number(entry_));
        } else if (c == u'+' || c == u'=' || c == u'\r') {
            total_ += entry_;
            entry_ = 0;
            display_.setText(QString::number(total_));
            if (c != u'+') QGuiApplication::clipboard()->setText(display_.text());
        } else if (event->key() == Qt::Key_Escape) {
            total_ = entry_ = 0;
            display_.setText(QStringLiteral("0"));
        }
    }

  private:
    QLabel display_;
    long long entry_ = 0;
    long long total_ = 0;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    Keypad window;
    window.show();
    window.activateWindow();
    return QApplication::exec();
}
