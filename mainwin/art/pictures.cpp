#include "mainwin/art/pictures.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

// Each picture is drawn once, on first use, and kept for the life of the process. The caches are
// deliberately never destroyed: a QPixmap or QIcon torn down after the application object is gone
// (static destruction order) is undefined, and a pointer held by a static is not a leak.

namespace abacor {
namespace {

const QColor kOrange(255, 128, 0);
const QColor kDarkBlue(0, 0, 192);
const QColor kBodyTop(96, 104, 120);
const QColor kBodyBottom(52, 58, 72);
const QColor kScreen(214, 236, 214);

QImage blank_image(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// A calculator seen from the front, scaled to the given square: body, display, a 3 x 3 key grid
// whose bottom-right key is orange.
void draw_calculator(QPainter& painter, const QRectF& box) {
    const qreal unit = box.width() / 32.0;
    auto at = [&](qreal x, qreal y, qreal w, qreal h) {
        return QRectF(box.left() + x * unit, box.top() + y * unit, w * unit, h * unit);
    };

    QLinearGradient body_fill(box.topLeft(), box.bottomLeft());
    body_fill.setColorAt(0, kBodyTop);
    body_fill.setColorAt(1, kBodyBottom);
    painter.setPen(QPen(QColor(28, 30, 40), unit));
    painter.setBrush(body_fill);
    painter.drawRoundedRect(at(3.5, 1.5, 25, 29), 3 * unit, 3 * unit);

    painter.setPen(QPen(QColor(40, 60, 40), unit * 0.8));
    painter.setBrush(kScreen);
    painter.drawRect(at(6.5, 4.5, 19, 7));
    // A short result in the display: three bars in the display's dark blue.
    painter.setPen(Qt::NoPen);
    painter.setBrush(kDarkBlue);
    painter.drawRect(at(16, 7, 2, 3));
    painter.drawRect(at(19, 7, 2, 3));
    painter.drawRect(at(22, 6, 2, 4));

    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const bool accent = row == 2 && col == 2;
            painter.setBrush(accent ? kOrange : QColor(236, 238, 242));
            painter.drawRect(at(6.5 + col * 7, 14 + row * 5.5, 5, 4));
        }
    }
}

QImage draw_icon(int size) {
    QImage image = blank_image(size, size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, size > 16);
    if (size > 16) {
        draw_calculator(painter, QRectF(0, 0, size, size));
    } else {
        // At 16 px the grid would blur, so the small icon is drawn pixel by pixel.
        painter.setPen(QColor(28, 30, 40));
        painter.setBrush(kBodyBottom);
        painter.drawRect(2, 0, 11, 15);
        painter.setPen(Qt::NoPen);
        painter.setBrush(kScreen);
        painter.drawRect(4, 2, 8, 3);
        painter.setBrush(kDarkBlue);
        painter.drawRect(9, 3, 2, 1);
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                painter.setBrush(row == 2 && col == 2 ? kOrange : QColor(236, 238, 242));
                painter.drawRect(4 + col * 3, 7 + row * 3, 2, 2);
            }
        }
    }
    painter.end();
    return image;
}

QPixmap draw_logo() {
    QImage image(121, 70, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);  // the information panel is white
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    // An orange ring, the maker's "O", behind a calculator.
    painter.setPen(QPen(kOrange, 5));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(32, 35), 27, 27);
    draw_calculator(painter, QRectF(12, 15, 40, 40));

    QFont word("Arial");
    word.setPixelSize(19);
    word.setBold(true);
    word.setItalic(true);
    painter.setFont(word);
    painter.setPen(kOrange);
    painter.drawText(QRectF(61, 10, 60, 28), Qt::AlignLeft | Qt::AlignVCenter, "rvane");

    // A dark blue swoosh under the word mark.
    QPainterPath swoosh;
    swoosh.moveTo(60, 46);
    swoosh.cubicTo(78, 38, 98, 38, 118, 44);
    swoosh.cubicTo(98, 42, 80, 44, 60, 50);
    swoosh.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(kDarkBlue);
    painter.drawPath(swoosh);

    QFont small("Arial");
    small.setPixelSize(10);
    small.setBold(true);
    painter.setFont(small);
    painter.setPen(QColor(64, 64, 64));
    painter.drawText(QRectF(60, 50, 58, 14), Qt::AlignRight | Qt::AlignVCenter, "4.0");
    painter.end();
    return QPixmap::fromImage(image);
}

// A pen lying diagonally from the top-left, its tip at the hot spot (2, 3). Drawn without
// antialiasing in a few solid colours, as pointers of few colours are.
QPixmap draw_pen() {
    QImage image = blank_image(32, 32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.translate(2, 3.5);
    painter.rotate(45);
    // Along the pen: x from the tip (0) to the end (35); across: y from -3 to 3.
    const QColor outline(0, 0, 0);
    painter.setPen(QPen(outline, 1));

    const QPolygonF nib({QPointF(0, 0), QPointF(8, -3), QPointF(8, 3)});
    painter.setBrush(QColor(255, 224, 160));
    painter.drawPolygon(nib);
    painter.setBrush(outline);
    painter.drawPolygon(QPolygonF({QPointF(0, 0), QPointF(3, -1), QPointF(3, 1)}));

    painter.setBrush(kDarkBlue);
    painter.drawRect(QRectF(8, -3, 20, 6));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(96, 128, 255));
    painter.drawRect(QRectF(9, -2, 18, 1));  // highlight along the barrel
    painter.setPen(QPen(outline, 1));
    painter.setBrush(kOrange);
    painter.drawRect(QRectF(28, -3, 4, 6));
    painter.end();
    image.setPixel(2, 3, qRgb(0, 0, 0));  // the very tip is the hot spot
    return QPixmap::fromImage(image);
}

}  // namespace

QIcon program_icon() {
    static const QIcon* const icon = [] {
        auto* made = new QIcon;
        made->addPixmap(QPixmap::fromImage(draw_icon(16)));
        made->addPixmap(QPixmap::fromImage(draw_icon(32)));
        return made;
    }();
    return *icon;
}

QImage program_icon_image(int size) {
    return draw_icon(size);
}

QPixmap logo_picture() {
    static const QPixmap* const logo = new QPixmap(draw_logo());
    return *logo;
}

QCursor pen_cursor() {
    static const QCursor* const cursor = new QCursor(draw_pen(), 2, 3);
    return *cursor;
}

}  // namespace abacor
