// Printing a text: lines split at every line end, pages as many as the lines
// need, and a PDF file written for a printer set to PDF output.
#include "host/qt/TextPrinter.h"
#include "tests/objsvc/TestDb.h"
#include "tests/qt/QStringPrinter.h"

#include <QFile>
#include <QPdfWriter>

namespace {

// Feeds short and generated texts to the printing functions and checks the split lines, the page
// count and the PDF written to a temporary folder. ManyLines ends each line with a carriage return
// and line feed, so its count is the number of printed lines.
std::string ManyLines(int count)
{
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += "x := " + std::to_string(i) + ";\r\n";
    return text;
}

TEST(TextPrinter, SplitsLinesAtEveryLineEnd)
{
    // A carriage return with its line feed counts as one end, and the final one adds no empty
    // line: four entries.
    EXPECT_EQ(vedra::PrintLines("a\r\nb\nc\rd\r\n"), (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(vedra::PrintLines(""), QStringList{""}) << "an empty text still prints a page";
    EXPECT_EQ(vedra::PrintLines("\xA4Q1\xA4"), QStringList{QString::fromLatin1("\xA4Q1\xA4")});
}

TEST(TextPrinter, LongTextsTakeSeveralPages)
{
    testsupport::TempFolder dir;
    QPdfWriter few(QString::fromStdString(dir.File("few.pdf")));
    EXPECT_EQ(vedra::PaintTextPages(few, "S1", vedra::PrintLines(ManyLines(10))), 1);
    QPdfWriter many(QString::fromStdString(dir.File("many.pdf")));
    int pages = vedra::PaintTextPages(many, "S1", vedra::PrintLines(ManyLines(400)));
    // Loose bounds, as the lines per page depend on font and page size: 400 lines may take 4 to 39
    // pages.
    EXPECT_GT(pages, 3);
    EXPECT_LT(pages, 40);
}

TEST(TextPrinter, WritesAPdfFile)
{
    testsupport::TempFolder dir;
    QString path = QString::fromStdString(dir.File("print.pdf"));
    ASSERT_TRUE(vedra::PrintToPdf({afx::PrintMode::Direct, "S1", ManyLines(80)}, path));
    QFile pdf(path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    // The folder does not exist, so the failure must be reported.
    EXPECT_FALSE(vedra::PrintToPdf({afx::PrintMode::Direct, "S1", "x"}, QString::fromStdString(dir.File("no/such/dir.pdf"))));
}

}  // namespace
