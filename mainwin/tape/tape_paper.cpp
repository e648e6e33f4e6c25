#include "mainwin/tape/tape_paper.h"

#include <QBuffer>
#include <QDateTime>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace abacor {
namespace {

constexpr double kPaperWidthMm = 80;
constexpr double kPaperHeightMm = 297;  // one page of the roll
constexpr double kMarginMm = 4;
constexpr int kResolution = 300;

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

QByteArray tape_pdf(const std::deque<TapeEntry>& entries, const QString& heading) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setResolution(kResolution);
    pdf.setTitle(QStringLiteral("计算记录"));
    pdf.setCreator(QStringLiteral("Abacor"));
    pdf.setPageLayout(
        QPageLayout(QPageSize(QSizeF(kPaperWidthMm, kPaperHeightMm), QPageSize::Millimeter),
                    QPageLayout::Portrait, QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                    QPageLayout::Millimeter));

    QPainter painter(&pdf);
    QFont plain(QStringLiteral("Noto Sans Mono CJK SC"));
    plain.setStyleHint(QFont::Monospace);
    plain.setPointSizeF(9);
    QFont bold = plain;
    bold.setBold(true);
    painter.setFont(plain);
    const double line = QFontMetricsF(plain, &pdf).height() * 1.25;
    const QRectF page = painter.viewport();
    const double width = page.width();
    const double mark_width =
        QFontMetricsF(plain, &pdf).horizontalAdvance(QStringLiteral("−税13%")) * 1.2;
    double y = 0;
    const auto room = [&](int lines) {
        if (y + line * lines <= page.height()) return;
        pdf.newPage();
        y = 0;
    };
    const auto centred = [&](const QString& text, const QFont& font) {
        room(1);
        painter.setFont(font);
        painter.drawText(QRectF(0, y, width, line), Qt::AlignHCenter | Qt::AlignVCenter, text);
        y += line;
    };
    const auto number = [&](const QString& text, const QString& mark, const QFont& font) {
        room(1);
        painter.setFont(font);
        const QRectF box(0, y, width - mark_width, line);
        painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter, text);
        painter.drawText(QRectF(width - mark_width + line / 3, y, mark_width, line),
                         Qt::AlignLeft | Qt::AlignVCenter, mark);
        y += line;
    };

    centred(QStringLiteral("计算记录"), bold);
    if (!heading.isEmpty()) centred(heading, plain);
    centred(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), plain);
    y += line / 2;
    using Kind = PaperLine::Kind;
    for (const PaperLine& l : paper_tape_lines(entries)) {
        switch (l.kind) {
            case Kind::day:
                centred(q(l.text), bold);
                break;
            case Kind::entry:
                number(q(l.text), q(l.mark), plain);
                break;
            case Kind::result:
                room(2);
                painter.drawLine(QPointF(width / 3, y + line / 8),
                                 QPointF(width - mark_width, y + line / 8));
                number(q(l.text), q(l.mark), bold);
                break;
            case Kind::dashes: {
                room(1);
                QPen pen = painter.pen();
                pen.setStyle(Qt::DashLine);
                painter.save();
                painter.setPen(pen);
                painter.drawLine(QPointF(0, y + line / 2), QPointF(width, y + line / 2));
                painter.restore();
                y += line;
                break;
            }
            case Kind::count:
                number(q(l.text), QString(), plain);
                break;
            case Kind::total:
                number(q(l.text), q(l.mark), bold);
                break;
            case Kind::capitals:
                centred(q(l.text), plain);
                break;
        }
    }
    painter.end();
    return bytes;
}

}  // namespace abacor
