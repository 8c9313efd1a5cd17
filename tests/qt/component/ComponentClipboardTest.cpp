// Links travel between two child windows of the real editor component through
// the system clipboard, under the link clipboard format of their own.
#include "tests/qt/component/ComponentHost.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>

#include <algorithm>

namespace vedratest {
namespace {

// The registered format "Copy Paste TRL", its blanks escaped in the MIME type.
const QString kLinkFormat = "application/x-vedra-clipboard-Copy_20Paste_20TRL";

struct ComponentClipboard : ComponentHost {};

// The link records of stored code text, "\xF0<oid>;SHORT;\xBA" or ";LONG;".
std::vector<std::string> LinkForms(const std::string& code)
{
    std::vector<std::string> forms;
    for (std::size_t at = code.find('\xF0'); at != std::string::npos; at = code.find('\xF0', at + 1)) {
        std::size_t end = code.find('\xBA', at);
        std::string record = code.substr(at, end - at);
        forms.push_back(record.find(";SHORT;") != std::string::npos ? "SHORT" : "LONG");
    }
    return forms;
}

TEST_F(ComponentClipboard, CopiedLinksPasteIntoAnotherWindowAsLinksOfItsObject)
{
    QApplication::clipboard()->clear();
    vedra::EditSurface* s1 = Open(kSeqS1);
    ASSERT_NE(s1, nullptr);
    QTest::keyClick(s1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(s1, Qt::Key_C, Qt::ControlModifier);
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->hasFormat(kLinkFormat)) << copied->formats().join(", ").toStdString();
    EXPECT_NE(copied->data(kLinkFormat).indexOf("\xF0"), -1) << "the links go as their stored records";

    vedra::EditSurface* fic = Open(kFicCode);
    ASSERT_NE(fic, nullptr);
    ASSERT_NE(fic, s1);
    QTest::keyClick(fic, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(fic, Qt::Key_S, Qt::ControlModifier);
    std::string stored = StoredCode("1-000-0000-00000031");
    std::vector<std::string> forms = LinkForms(stored);
    EXPECT_EQ(forms, (std::vector<std::string>{"SHORT", "LONG", "LONG"})) << stored;
    EXPECT_EQ(stored.find("1-000-0000-00000042"), std::string::npos) << "the pasted links are copies of their own";
    EXPECT_NE(stored.find("STEP START:"), std::string::npos);
}

TEST_F(ComponentClipboard, PlainTextFromOtherProgramsIsTyped)
{
    QApplication::clipboard()->setText("(* pasted *)");
    vedra::EditSurface* notes = Open(kNotes);
    ASSERT_NE(notes, nullptr);
    QTest::keyClick(notes, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(notes, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(StoredCode("1-000-0000-00000050").rfind("(* pasted *)Demo plant notes", 0), 0u);
}

}  // namespace
}  // namespace vedratest
