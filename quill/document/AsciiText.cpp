/*
 * Takes file bytes into the editor's single-byte text and strips marker bytes from a text.
 * ReadFileContent tries the cheapest answer first: pure ASCII is returned as it is, then a strict
 * UTF-8 decoding decides between converting and keeping the bytes. RemoveMarkers is a separate
 * step that ReadFileContent does not call.
 */
#include "quill/document/AsciiText.h"

#include "quill/links/LinkMarkers.h"

#include <algorithm>
#include <optional>

namespace quill::document {
namespace {

// The code points of `bytes` when it is valid UTF-8 (shortest forms, no
// surrogates, nothing above U+10FFFF); nothing otherwise.
std::optional<std::u32string> DecodeUtf8(const std::string& bytes)
{
    std::u32string points;
    points.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const unsigned char lead = static_cast<unsigned char>(bytes[i]);
        // The lead byte's high bits give the sequence length; 0 marks a byte that cannot begin a
        // sequence, such as a continuation byte.
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > bytes.size())
            return std::nullopt;
        // The shift leaves just the payload bits of the lead byte. For C3 A9 the mask is 0x1F,
        // which gives 3, and the next byte's six bits make it 0xE9.
        char32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80)
                return std::nullopt;
            point = (point << 6) | (next & 0x3F);
        }
        // Indexed by length, the smallest code point that needs that many bytes; C0 80 decodes to
        // 0, below 0x80, and is refused as an overlong form.
        static const char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (point < kSmallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return std::nullopt;
        points.push_back(point);
        i += length;
    }
    return points;
}

} // namespace

FileContent ReadFileContent(const std::string& bytes)
{
    FileContent content{bytes.substr(0, bytes.find('\0')), FileEncoding::SingleByte};
    const bool ascii = std::all_of(content.text.begin(), content.text.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii)
        return content;
    std::optional<std::u32string> points = DecodeUtf8(content.text);
    if (!points)
        return content;
    if (std::any_of(points->begin(), points->end(), [](char32_t p) { return p > 0xFF; })) {
        content.encoding = FileEncoding::Utf8BeyondLatin1;
        return content;
    }
    // Every code point is at most 0xFF here, so each fits one character and the text becomes
    // shorter than its UTF-8 form.
    content.text.assign(points->size(), '\0');
    std::transform(points->begin(), points->end(), content.text.begin(), [](char32_t p) { return static_cast<char>(p); });
    content.encoding = FileEncoding::Utf8;
    return content;
}

void RemoveMarkers(std::string& text, bool linkMarkers)
{
    auto isMarker = [linkMarkers](char c) {
        return linkMarkers ? c == quill::links::kLinkStart || c == quill::links::kLinkEnd
                           : c == quill::links::kQuestionMarker;
    };
    text.erase(std::remove_if(text.begin(), text.end(), isMarker), text.end());
}

} // namespace quill::document
