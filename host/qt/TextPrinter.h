// Printing of a text: pages of fixed-width lines, each with its line number
// in the left margin, the document's title and the page number at the head.
// Prints through the print dialog, straight to the default printer, or as a
// print preview; a printer set to PDF output writes a PDF file.
#pragma once

#include "platform/afx/HostUi.h"

#include <QStringList>

class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QWidget;

namespace vedra {

// The text's lines (CR LF, LF or CR ends a line), single-byte through Latin-1.
QStringList PrintLines(const std::string& text);

// Lays the lines out on the device's pages; answers the number of pages printed.
int PaintTextPages(QPagedPaintDevice& device, const QString& title, const QStringList& lines);

// Writes the job's text as a PDF file; false when the file cannot be written.
bool PrintToPdf(const afx::PrintJob& job, const QString& path);

// Runs a job as the user asked: false when the user cancels.
bool RunPrintJob(const afx::PrintJob& job, QWidget* parent);

}  // namespace vedra
