/*
 * Paints a text job page by page on a paged Qt device. The job's painter is opened first, because
 * the line count depends on font metrics at the device's resolution; PaginateText then splits the
 * job by that count and each page is painted in turn. Measuring and painting use the same font
 * helpers, so a change to the spacing in one must be matched in the other, or body lines run into
 * the footer.
 */
#include "platform/qt/text_printing.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <algorithm>

namespace vadoreru {

namespace {

QString Q(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Ten points on any device: the painter's device gives the resolution.
QFont BodyFont(QPainter& painter) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(10.0);
    return QFont(font, painter.device());
}

QFont HeadingFont(QPainter& painter) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSizeF(11.0);
    font.setBold(true);
    return QFont(font, painter.device());
}

QFont FooterFont(QPainter& painter) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSizeF(8.0);
    return QFont(font, painter.device());
}

// The heading's height, with a gap of one body line below it.
int HeadingHeight(QPainter& painter, const TextPrintJob& job) {
    const QFontMetrics heading(HeadingFont(painter));
    const QFontMetrics body(BodyFont(painter));
    // The extra body line holds the rule under the heading, half above it and half below. Two
    // heading lines of 50 pixels and a body line of 40 reserve 140; an empty heading still
    // reserves 40.
    return heading.lineSpacing() * static_cast<int>(job.heading.size()) + body.lineSpacing();
}

int FooterHeight(QPainter& painter) {
    const QFontMetrics body(BodyFont(painter));
    return QFontMetrics(FooterFont(painter)).lineSpacing() + body.lineSpacing();
}

// Draws the lines from y down in the painter's font, each cut to the page's width; returns the y
// below them.
int DrawLines(QPainter& painter, const QRect& page, int y, const std::vector<std::string>& lines) {
    const QFontMetrics metrics(painter.font());
    for (const std::string& line : lines) {
        // An empty line draws nothing but still takes its full height. Nothing here stops at the
        // page's bottom: the caller must pass no more lines than fit.
        painter.drawText(QRect(page.left(), y, page.width(), metrics.lineSpacing()),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(Q(line), Qt::ElideRight, page.width()));
        y += metrics.lineSpacing();
    }
    return y;
}

}  // namespace

int TextLinesPerPage(QPainter& painter, const QRect& page, const TextPrintJob& job) {
    const int room = page.height() - HeadingHeight(painter, job) - FooterHeight(painter);
    // With 1000 pixels of height, 140 for the heading, 70 for the footer and 40 per line, 790 / 40
    // gives 19 lines. The inner max prevents a division by zero; the outer one yields one line
    // even when the room is zero or negative.
    return std::max(1, room / std::max(1, QFontMetrics(BodyFont(painter)).lineSpacing()));
}

void PaintTextPage(QPainter& painter, const QRect& page, const TextPrintJob& job,
                   const PrintedPage& printed) {
    painter.save();
    painter.setPen(Qt::black);
    painter.setFont(HeadingFont(painter));
    int y = DrawLines(painter, page, page.top(), job.heading);
    painter.setFont(BodyFont(painter));
    const QFontMetrics body(painter.font());
    // Halves round down, so for an odd spacing of 41 the two steps add 40, and the body never
    // starts below the space HeadingHeight reserved.
    y += body.lineSpacing() / 2;
    painter.drawLine(page.left(), y, page.right(), y);
    DrawLines(painter, page, y + body.lineSpacing() / 2, printed.lines);
    painter.setFont(FooterFont(painter));
    const QFontMetrics footer(painter.font());
    const int footerTop = page.bottom() - footer.lineSpacing();
    painter.drawLine(page.left(), footerTop - body.lineSpacing() / 2, page.right(),
                     footerTop - body.lineSpacing() / 2);
    const QRect footerRect(page.left(), footerTop, page.width(), footer.lineSpacing());
    painter.drawText(footerRect, Qt::AlignLeft | Qt::AlignVCenter, Q(job.footer));
    painter.drawText(footerRect, Qt::AlignRight | Qt::AlignVCenter, Q(printed.pageNumber));
    painter.restore();
}

void PaintTextJob(QPagedPaintDevice& device, const TextPrintJob& job) {
    QPainter painter;
    if (!painter.begin(&device)) return;
    const QRect page(0, 0, device.width(), device.height());
    const std::vector<PrintedPage> pages = PaginateText(job, TextLinesPerPage(painter, page, job));
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // Beginning the painter already opens the first page, so a new one is asked for only from
        // the second on; otherwise the job would start with a blank sheet.
        if (i > 0) device.newPage();
        PaintTextPage(painter, page, job, pages[i]);
    }
    painter.end();
}

}  // namespace vadoreru
