#include "platform/lexis/LineScanner.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lexis {

namespace {

bool MarkAt(std::string_view text, std::size_t at, std::string_view mark)
{
    // An empty mark stands for "none" and would otherwise match everywhere. `at` may equal the
    // text's size but not exceed it, since compare throws beyond that.
    return !mark.empty() && text.compare(at, mark.size(), mark) == 0;
}

}  // namespace

State OpenAt(const Rules& rules, std::string_view text, std::size_t at, std::size_t& length)
{
    // Forms are tried in list order and the first match wins, so a form whose open mark begins
    // another's would have to come after it.
    for (std::size_t form = 0; form < rules.blockComments.size(); ++form)
        if (MarkAt(text, at, rules.blockComments[form].open)) {
            length = rules.blockComments[form].open.size();
            return CommentState(form, 1);
        }
    if (rules.pragmaOpen != '\0' && at < text.size() && text[at] == rules.pragmaOpen) {
        length = 1;
        return kPragma;
    }
    length = 0;
    return kCode;
}

bool LineCommentAt(const Rules& rules, std::string_view text, std::size_t at)
{
    return MarkAt(text, at, rules.lineComment);
}

std::size_t SkipComment(const Rules& rules, std::string_view text, std::size_t at, State& state)
{
    if (state == kPragma) {
        const std::size_t close = text.find(rules.pragmaClose, at);
        if (close == std::string_view::npos)
            return text.size();
        state = kCode;
        return close + 1;
    }
    // The low byte is the form's index plus 1: state 0x201 is form 0 at depth 2, as left by a line
    // "(* a (* b".
    const CommentForm& form = rules.blockComments[(state & 0xFF) - 1];
    std::uint32_t depth = state >> 8;
    const char openFirst = form.open[0];
    const char closeFirst = form.close[0];
    for (std::size_t i = at; i < text.size(); ++i) {
        const char c = text[i];
        if (c == closeFirst && MarkAt(text, i, form.close)) {
            // Steps over the whole mark, so that none of its characters can serve again as part of
            // the next one.
            i += form.close.size() - 1;
            if (--depth == 0 || !form.nests) {
                state = kCode;
                return i + 1;
            }
        } else if (form.nests && c == openFirst && MarkAt(text, i, form.open)) {
            i += form.open.size() - 1;
            ++depth;
        }
    }
    // Still open: the form stays in the low byte and the new depth goes above it, for the next
    // line to resume from.
    state = (state & 0xFF) | (depth << 8);
    return text.size();
}

std::size_t StringEnd(const Rules& rules, std::string_view text, std::size_t at)
{
    const char quote = text[at];
    for (std::size_t i = at + 1; i < text.size(); ++i) {
        // The escaped character is passed over unseen: in 'a$'b' the middle quote does not close,
        // and the answer is 6. An escape at the very end pushes `i` past the text, hence the size
        // as the final answer.
        if (text[i] == rules.escape)
            ++i;
        else if (text[i] == quote)
            return i + 1;
        else if (text[i] == '\n' && rules.stringsEndAtLineEnd)
            return i;
    }
    return text.size();
}

// Keeps only a pointer to the rules, so they must outlive the scan. Every block comment form needs
// a non-empty open mark, as its first character is read here.
StateScan::StateScan(const Rules& rules) : m_rules(&rules)
{
    const auto mark = [this](char c) {
        if (m_special[static_cast<unsigned char>(c)])
            return;
        m_special[static_cast<unsigned char>(c)] = true;
        if (m_count < kMaxVector)
            m_chars[m_count] = c;
        // Counts on past kMaxVector although m_chars is then incomplete; NextSpecial sees the
        // larger count and uses the table alone.
        ++m_count;
    };
    for (const CommentForm& form : rules.blockComments)
        mark(form.open[0]);
    if (!rules.lineComment.empty())
        mark(rules.lineComment[0]);
    if (rules.pragmaOpen != '\0')
        mark(rules.pragmaOpen);
    for (char quote : rules.quotes)
        mark(quote);
}

std::size_t StateScan::NextSpecial(std::string_view text, std::size_t i) const
{
    const std::size_t length = text.size();
#if defined(__SSE2__)
    // Sixteen bytes at a time while none of them may open anything.
    if (m_count > 0 && m_count <= kMaxVector) {
        __m128i wanted[kMaxVector];
        for (std::size_t k = 0; k < m_count; ++k)
            wanted[k] = _mm_set1_epi8(m_chars[k]);
        for (; i + 16 <= length; i += 16) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
            __m128i hits = _mm_cmpeq_epi8(block, wanted[0]);
            for (std::size_t k = 1; k < m_count; ++k)
                hits = _mm_or_si128(hits, _mm_cmpeq_epi8(block, wanted[k]));
            // Bit k of the mask stands for byte k of the block, so the lowest set bit is the first
            // hit: mask 0x48 gives i + 3.
            if (const int mask = _mm_movemask_epi8(hits); mask != 0)
                return i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
        }
    }
#endif
    // Finishes the last fewer than 16 bytes, or does the whole search when the vector loop was not
    // used.
    while (i < length && !m_special[static_cast<unsigned char>(text[i])])
        ++i;
    return i;
}

State StateScan::End(std::string_view text, State state) const
{
    const std::size_t length = text.size();
    std::size_t i = 0;
    while (i < length) {
        if (state != kCode) {
            i = SkipComment(*m_rules, text, i, state);
            continue;
        }
        i = NextSpecial(text, i);
        if (i >= length)
            break;
        std::size_t mark = 0;
        if ((state = OpenAt(*m_rules, text, i, mark)) != kCode) {
            i += mark;
        } else if (LineCommentAt(*m_rules, text, i)) {
            // Stops on the line end itself; without one, npos ends the loop.
            i = text.find('\n', i);
        } else if (m_rules->quotes.find(text[i]) != std::string_view::npos) {
            i = StringEnd(*m_rules, text, i);
        } else {
            // A special byte that opened nothing, such as a "(" without "*", must be stepped over,
            // or NextSpecial would return it again forever.
            ++i;
        }
    }
    return state;
}

bool LineScanner::Next(Piece& piece)
{
    const std::size_t length = m_text.size();
    while (m_pos < length && (m_text[m_pos] == ' ' || m_text[m_pos] == '\t' || m_text[m_pos] == '\r' ||
                              m_text[m_pos] == '\n'))
        ++m_pos;
    if (m_pos >= length && m_state == kCode)
        return false;
    const std::size_t start = m_pos;
    piece.start = start;
    if (m_state != kCode) {
        // Only white space was left inside an open comment: no piece is given, but m_state stays
        // open for the next line.
        if (m_pos >= length)
            return false;
        m_pos = SkipComment(m_rules, m_text, m_pos, m_state);
        piece.kind = Piece::Comment;
    } else if (std::size_t mark = 0; (m_state = OpenAt(m_rules, m_text, m_pos, mark)) != kCode) {
        // Starts after the open mark, so that the "*" of "(*)" is not taken for the start of a
        // close mark.
        m_pos = SkipComment(m_rules, m_text, m_pos + mark, m_state);
        piece.kind = Piece::Comment;
    } else if (LineCommentAt(m_rules, m_text, m_pos)) {
        m_pos = std::min(m_text.find('\n', m_pos), length);
        piece.kind = Piece::Comment;
    } else if (const char c = m_text[m_pos]; m_rules.quotes.find(c) != std::string_view::npos) {
        m_pos = StringEnd(m_rules, m_text, m_pos);
        piece.kind = Piece::String;
    } else if (IsDigit(c)) {
        // Letters, "_", "." and "#" continue a number, which keeps 16#FF or 1.5 in one piece.
        while (m_pos < length && (IsWordByte(m_text[m_pos]) || m_text[m_pos] == '.' || m_text[m_pos] == '#'))
            ++m_pos;
        piece.kind = Piece::Number;
    } else if (IsWordStart(c)) {
        while (m_pos < length && IsWordByte(m_text[m_pos]))
            ++m_pos;
        piece.kind = Piece::Word;
    } else {
        // One byte at a time, so "<=" comes out as two symbols.
        ++m_pos;
        piece.kind = Piece::Symbol;
    }
    piece.length = m_pos - start;
    return true;
}

State LineScanner::End()
{
    for (Piece piece; Next(piece);) {
    }
    return m_state;
}

}  // namespace lexis
