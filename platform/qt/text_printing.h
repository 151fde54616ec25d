#pragma once

#include <QPagedPaintDevice>
#include <QPainter>
#include <QRect>

#include "platform/core/text_print.h"

namespace vadoreru {

// Paints every page of a text job on a printer or a PDF writer: the heading in bold on top of each
// page, the body in a fixed-pitch font, and a footer with the document's name on the left and the
// page number on the right. Lines too long for the page are cut with an ellipsis.
void PaintTextJob(QPagedPaintDevice& device, const TextPrintJob& job);

// How many body lines fit on a page of that height below the heading and above the footer.
int TextLinesPerPage(QPainter& painter, const QRect& page, const TextPrintJob& job);

// Paints one page into page (device pixels); pages are PaginateText's for TextLinesPerPage.
void PaintTextPage(QPainter& painter, const QRect& page, const TextPrintJob& job,
                   const PrintedPage& printed);

}  // namespace vadoreru
