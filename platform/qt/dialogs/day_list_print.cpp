#include "platform/qt/dialogs/day_list_print.h"

#include <QAbstractTextDocumentLayout>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>
#include <algorithm>

#include "platform/errors.h"

namespace tavimo::platform::qt {

namespace {

constexpr double kMarginMillimetres = 10;

QString html(const std::string& text) {
  return QString::fromStdString(text).toHtmlEscaped().replace('\n', "<br>");
}

QString html(std::string_view text) {
  return html(std::string(text));
}

// The summary and the table as a text document, today's row in bold.
QString bodyHtml(const DayListLayout& layout, const DayListContent& content) {
  QString out = "<p>" + html(content.summary) + "</p>";
  if (content.rows.empty()) return out;
  out += "<table border='1' cellspacing='0' cellpadding='3' width='100%'><tr>";
  for (std::string_view head : layout.columns) out += "<th>" + html(head) + "</th>";
  out += "</tr>";
  for (const DayListRow& row : content.rows) {
    out += "<tr>";
    for (std::size_t c = 0; c < row.cells.size(); ++c) {
      const QString text = row.today ? "<b>" + html(row.cells[c]) + "</b>" : html(row.cells[c]);
      // The percents to the right, as in the window.
      out += (c >= 2 && c <= 4 ? "<td align='right'>" : "<td>") + text + "</td>";
    }
    out += "</tr>";
  }
  return out + "</table>";
}

}  // namespace

void setUpDayListPrinter(QPrinter& printer, const QString& document) {
  printer.setPageLayout(QPageLayout(
      QPageSize(QPageSize::A4), QPageLayout::Portrait,
      QMarginsF(kMarginMillimetres, kMarginMillimetres, kMarginMillimetres, kMarginMillimetres),
      QPageLayout::Millimeter));
  printer.setDocName(document);
  printer.setCreator(QStringLiteral("Tavimo"));
}

void printDayList(QPrinter& printer, const DayListLayout& layout, const DayListContent& content) {
  QPainter painter;
  if (!painter.begin(&printer)) throw RuntimeError("cannot start printing");
  // The painter's origin is the printable area's corner; fonts in points on the printer's pixels.
  const QRectF area = printer.pageLayout().paintRectPixels(printer.resolution());
  QFont headFont = painter.font();
  headFont.setPointSizeF(12);
  painter.setFont(headFont);
  const QRectF head =
      painter.boundingRect(QRectF(0, 0, area.width(), area.height()), Qt::AlignLeft | Qt::AlignTop,
                           QString::fromStdString(content.heading));
  painter.drawText(head, Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(content.heading));

  QTextDocument body;
  body.documentLayout()->setPaintDevice(&printer);
  QFont bodyFont = headFont;
  bodyFont.setPointSizeF(9);
  body.setDefaultFont(bodyFont);
  body.setDocumentMargin(0);
  body.setHtml(bodyHtml(layout, content));
  body.setTextWidth(area.width());
  const double gap = head.height() / 2;
  const double room = area.height() - head.height() - gap;
  // A month of 31 rows fits at 9 points; should it not, the body is made smaller to fit the page.
  const double shrink = std::min(1.0, room / body.size().height());
  if (shrink < 1) body.setTextWidth(area.width() / shrink);
  painter.translate(0, head.height() + gap);
  painter.scale(shrink, shrink);
  body.drawContents(&painter);
  painter.end();
}

}  // namespace tavimo::platform::qt
