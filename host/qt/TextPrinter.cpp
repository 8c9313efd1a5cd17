/*
 * Turns a job's text into numbered lines and paints them page by page on a paged device. The PDF,
 * direct, preview and dialog routes differ only in how they set the printer up; each hands the
 * same title and split lines to PaintTextPages, which measures the device first and then fills it.
 * Apart from the preview, which reports how its dialog ended, success means that at least one page
 * was painted.
 */
#include "host/qt/TextPrinter.h"

#include "host/qt/QtText.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace vedra {
namespace {

// One page's frame: where the head, the numbers and the text go.
struct PageLayout {
    QFont font;
    int lineHeight = 0;
    int numberWidth = 0;  // width of the line-number margin, gap included
    int linesPerPage = 1;
    QRect body;
};

// Measures against the painter's own device, so the painter must have begun. The last line number
// is the widest one: 120 lines reserve the width of "120" plus two spaces.
PageLayout Layout(QPainter& painter, const QRect& page, int lineCount)
{
    PageLayout layout;
    layout.font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    layout.font.setPointSize(9);
    QFontMetrics metrics(layout.font, painter.device());
    // At least 1, because the page height is divided by it below.
    layout.lineHeight = std::max(1, metrics.lineSpacing());
    QString widest = QString::number(std::max(1, lineCount));
    layout.numberWidth = metrics.horizontalAdvance(widest) + metrics.horizontalAdvance("  ");
    // The title takes the first of these two rows; the second stays blank above the text.
    int head = layout.lineHeight * 2;
    layout.body = page.adjusted(0, head, 0, 0);
    // A body 1000 high with lines of 30 holds 33 lines. The minimum of 1 keeps the page loop
    // advancing on a tiny page.
    layout.linesPerPage = std::max(1, layout.body.height() / layout.lineHeight);
    return layout;
}

void PaintHead(QPainter& painter, const PageLayout& layout, const QRect& page, const QString& title, int pageNumber)
{
    QRect head(page.left(), page.top(), page.width(), layout.lineHeight);
    painter.drawText(head, Qt::AlignLeft | Qt::AlignVCenter, title);
    painter.drawText(head, Qt::AlignRight | Qt::AlignVCenter, QString("Page %1").arg(pageNumber));
}

}  // namespace

QStringList PrintLines(const std::string& text)
{
    QString all = FromBytes(text);
    // CR LF is folded first; otherwise its CR would become a second line end. "a\r\nb\r" becomes
    // "a\nb\n" and yields the two lines "a" and "b".
    all.replace("\r\n", "\n").replace('\r', '\n');
    QStringList lines = all.split('\n');
    // The final line end opens no line of its own. An empty text still keeps its single empty
    // line.
    if (lines.size() > 1 && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

int PaintTextPages(QPagedPaintDevice& device, const QString& title, const QStringList& lines)
{
    QPainter painter;
    if (!painter.begin(&device))
        return 0;
    QRect page = painter.viewport();
    PageLayout layout = Layout(painter, page, static_cast<int>(lines.size()));
    painter.setFont(layout.font);
    int pages = 0;
    // The test on pages gives an empty list one page with just the head. With 33 lines a page, 70
    // lines start pages at 0, 33 and 66.
    for (qsizetype first = 0; first < lines.size() || pages == 0; first += layout.linesPerPage) {
        // The device already stands on its first page once the painter has begun, so a new page is
        // asked for only between pages.
        if (pages > 0)
            device.newPage();
        ++pages;
        PaintHead(painter, layout, page, title, pages);
        qsizetype end = std::min<qsizetype>(lines.size(), first + layout.linesPerPage);
        for (qsizetype i = first; i < end; ++i) {
            int y = layout.body.top() + static_cast<int>(i - first) * layout.lineHeight;
            QRect number(layout.body.left(), y, layout.numberWidth, layout.lineHeight);
            painter.drawText(number, Qt::AlignLeft | Qt::AlignVCenter, QString::number(i + 1));
            QRect text(layout.body.left() + layout.numberWidth, y, layout.body.width() - layout.numberWidth,
                       layout.lineHeight);
            // No wrap flag is set: a long line does not run on into the row of the next one, which
            // the count of lines per page relies on.
            painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextExpandTabs, lines[i]);
        }
    }
    painter.end();
    return pages;
}

bool PrintToPdf(const afx::PrintJob& job, const QString& path)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setDocName(FromBytes(job.title));
    return PaintTextPages(printer, FromBytes(job.title), PrintLines(job.text)) > 0;
}

bool RunPrintJob(const afx::PrintJob& job, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(FromBytes(job.title));
    QString title = FromBytes(job.title);
    QStringList lines = PrintLines(job.text);
    switch (job.mode) {
    case afx::PrintMode::Direct: return PaintTextPages(printer, title, lines) > 0;
    case afx::PrintMode::Preview: {
        QPrintPreviewDialog preview(&printer, parent);
        // The preview may ask for painting repeatedly, so each request lays the pages out anew for
        // its target. The captured locals outlive the calls because exec blocks in this scope.
        QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                         [&](QPrinter* target) { PaintTextPages(*target, title, lines); });
        return preview.exec() == QDialog::Accepted;
    }
    case afx::PrintMode::Print: {
        QPrintDialog dialog(&printer, parent);
        // The dialog writes the user's choices into printer, so painting has to wait until it is
        // accepted.
        if (dialog.exec() != QDialog::Accepted)
            return false;
        return PaintTextPages(printer, title, lines) > 0;
    }
    }
    return false;
}

}  // namespace vedra
