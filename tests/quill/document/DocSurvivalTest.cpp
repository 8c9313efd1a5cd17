// Stored code of every kind of byte survives a load and a save: whatever the
// link records and question markers hold, the text outside them is written
// back byte for byte, lone CRs and LFs included.
#include "tests/quill/document/DocFixture.h"

#include "quill/links/QuestionMarkers.h"

#include <random>

namespace quill::document::test {
namespace {

// `text` without its complete question markers.
std::string WithoutMarkers(std::string_view text)
{
    std::string result;
    std::size_t at = 0;
    for (auto marker = links::NextQuestionMarker(text, 0); marker;
         marker = links::NextQuestionMarker(text, marker->close + 1)) {
        result += text.substr(at, marker->open - at);
        at = marker->close + 1;
    }
    return result += text.substr(at);
}

// `text` without its complete link records (a start marker up to the next end
// marker, when no other start marker comes first) and the line breaks next to
// them (loading may put a record on a line of its own), and without the
// complete question markers of the text between them.
std::string OutsideLinksAndMarkers(const std::string& text)
{
    std::string outside;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t start = text.find('\xF0', at);
        const std::size_t end = start == std::string::npos ? start : text.find('\xBA', start);
        const std::size_t next = start == std::string::npos ? start : text.find('\xF0', start + 1);
        if (end == std::string::npos || next < end) {
            const std::size_t stop = next == std::string::npos ? text.size() : next;
            outside += WithoutMarkers(text.substr(at, stop - at));
            at = stop;
            continue;
        }
        outside += WithoutMarkers(text.substr(at, start - at));
        while (outside.ends_with("\r\n"))
            outside.resize(outside.size() - 2);
        at = end + 1;
        while (text.compare(at, 2, "\r\n") == 0)
            at += 2;
    }
    return outside;
}

// Random stored code: plain bytes of every value, line breaks, and pieces of
// links and markers, whole, broken or holding garbage.
class StoredCodeGenerator {
public:
    explicit StoredCodeGenerator(unsigned seed) : m_random(seed) {}

    std::string Next()
    {
        std::string text;
        const int pieces = Pick(0, 40);
        for (int i = 0; i < pieces; ++i)
            text += Piece();
        return text;
    }

private:
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

    std::string Bytes(int count)
    {
        std::string bytes;
        for (int i = 0; i < count; ++i)
            bytes += static_cast<char>(Pick(0, 255));
        return bytes;
    }

    std::string Piece()
    {
        switch (Pick(0, 12)) {
        case 0: return StoredLink(kS1Ramp, Pick(0, 1) == 0);
        case 1: return StoredLink(kS1Pid, Pick(0, 1) == 0);
        case 2: return StoredLink(Bytes(Pick(0, 25)), true);
        case 3: return "\xF0" + kS1Ramp + ";LONG;" + Bytes(Pick(0, 5)) + "\xBA";
        case 4: return "\xF0" + kS1Ramp;
        case 5: return QuestionMarker(kRate);
        case 6: return QuestionMarker(Bytes(Pick(0, 10)));
        case 7: return "\xA4";
        case 8: return "\xBA";
        case 9: return "\r\n";
        case 10: return Pick(0, 1) == 0 ? "\r" : "\n";
        default: return Bytes(Pick(1, 30));
        }
    }

    std::mt19937 m_random;
};

TEST_F(DocTest, RandomStoredCodeSurvivesLoadAndSave)
{
    StoredCodeGenerator generator(20261222);
    for (const std::string& oid : {kS1Code, kRampCode}) {
        const std::string opened = oid == kS1Code ? kSeqS1 : kRampCode;
        for (int round = 0; round < 40; ++round) {
            const std::string text = generator.Next();
            SetStored(oid, text);
            CQuillDoc* doc = Open(opened);
            ASSERT_NE(doc, nullptr);
            ASSERT_EQ(doc->OnFileSave(), S_OK);
            const std::string saved = Stored(oid);
            // An empty block is shown with its header, which the save stores.
            const std::string expected = text.empty() && oid == kS1Code ? "(* S1 *)\r\n" : text;
            EXPECT_EQ(OutsideLinksAndMarkers(saved), OutsideLinksAndMarkers(expected))
                << "round " << round << ": " << ::testing::PrintToString(text);
            CloseQuietly(doc);
            host.ClearRecords();
        }
    }
}

TEST_F(DocTest, LoneCrAndLfSurviveLoadAndSaveByteForByte)
{
    const char* texts[] = {
        "\nIF a THEN\r\n    b := 1;\rEND_IF;\n",
        "\rx := 1;\r\r\n\n\ry := 2;\n\r",
        "a\r\n\r\n\n\r\n\r",
    };
    for (const std::string text : texts) {
        SetStored(kRampCode, text);
        CQuillDoc* doc = Open(kRampCode);
        ASSERT_NE(doc, nullptr);
        ASSERT_EQ(doc->OnFileSave(), S_OK);
        EXPECT_EQ(Stored(kRampCode), text);
        CloseQuietly(doc);
        host.ClearRecords();
    }
}

}  // namespace
}  // namespace quill::document::test
