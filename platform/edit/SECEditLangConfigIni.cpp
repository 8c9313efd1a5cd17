/*
 * Reads and writes a language configuration as an INI-like text: a header section, then sections
 * for colours and keyword lists. The reader goes through it line by line and collects the current
 * item in ReadState; FlushSection adds the item to the configuration when the next section or the
 * end of the text is reached. The result is built in a separate object and handed over at the end,
 * so a failed read leaves the caller's configuration alone. The writer puts out the same keys in
 * the order of the indexes.
 */
#include "platform/edit/SECEditLangConfigIni.h"

#include "platform/afx/File.h"
#include "platform/edit/ColorText.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace {

COLORREF ParseHex(const std::string& text, COLORREF fallback)
{
    COLORREF colour = fallback;
    // The colour already holds the fallback, which relies on ParseHexColor leaving it alone when
    // it cannot read the text.
    secedit::ParseHexColor(text, colour);
    return colour;
}

// A value as it may stand in one line of the file: line ends become blanks.
std::string OneLine(std::string text)
{
    for (char& c : text)
        if (c == '\r' || c == '\n')
            c = ' ';
    return text;
}

int ParseInt(const std::string& text, int fallback)
{
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    // No digits at all give the fallback, while trailing text is ignored: "12px" gives 12 and
    // "abc" the fallback.
    return end == text.c_str() ? fallback : static_cast<int>(value);
}

// Which section the reader is in and the item it is filling.
struct ReadState {
    enum Section { header, colorSection, keywordSection, other } section = header;
    SECEditColorEntry color;
    SECEditKeywordList list;
};

void FlushSection(ReadState& state, SECEditLangConfig& config)
{
    // The item gets its index from its place in the file, not from the number in the section name:
    // a [Color7] that comes first becomes entry 0.
    if (state.section == ReadState::colorSection)
        config.AddColor(std::move(state.color));
    if (state.section == ReadState::keywordSection)
        config.AddKeywordList(std::move(state.list));
    // The items were moved from, so they are reset; a key absent from the next section then has
    // its default value.
    state.color = {};
    state.list = {};
}

void ReadHeaderKey(const std::string& key, const std::string& value, SECEditLangConfig& config)
{
    // Unknown keys are passed over, and a value that cannot be used keeps the present setting:
    // TabSize=0 is refused by SetTabSize.
    if (key == "Language")
        config.SetName(value);
    else if (key == "TabSize")
        config.SetTabSize(ParseInt(value, config.GetTabSize()));
    else if (key == "FontName")
        config.SetFont(value, config.GetFontSize());
    else if (key == "FontSize")
        config.SetFont(config.GetFontName(), ParseInt(value, config.GetFontSize()));
    else if (key == "CaseSensitive")
        config.SetCaseSensitive(ParseInt(value, 0) != 0);
}

void ReadColorKey(const std::string& key, const std::string& value, SECEditColorEntry& entry)
{
    if (key == "Name")
        entry.name = value;
    else if (key == "Foreground")
        entry.foreground = ParseHex(value, entry.foreground);
    else if (key == "Background")
        entry.background = ParseHex(value, entry.background);
    else if (key == "AutoForeground")
        entry.autoForeground = ParseInt(value, 1) != 0;
    else if (key == "AutoBackground")
        entry.autoBackground = ParseInt(value, 1) != 0;
}

void ReadKeywordKey(const std::string& key, const std::string& value, SECEditKeywordList& list)
{
    if (key == "Name") {
        list.name = value;
    } else if (key == "Color") {
        list.colorIndex = ParseInt(value, 0);
    } else if (key == "Words") {
        // Words are split at white space and appended, so several Words lines in one section add
        // up.
        std::istringstream in(value);
        for (std::string word; in >> word;)
            list.words.push_back(word);
    }
}

ReadState::Section SectionOf(const std::string& name)
{
    // Only the beginning of the name counts, so Color0 and Color12 are both colour sections.
    // Sections of other names are skipped with their keys.
    if (name.rfind("Color", 0) == 0)
        return ReadState::colorSection;
    if (name.rfind("Keywords", 0) == 0)
        return ReadState::keywordSection;
    return ReadState::other;
}

} // namespace

BOOL SECEditLangConfigIniReader::Read(SECEditLangConfig& config)
{
    std::string text;
    if (!afx::ReadWholeFile(m_path, text))
        return FALSE;
    std::istringstream in(text);
    std::string line;
    // The first line must look like a section header, but the name in it is not used; the name
    // comes from the Language key.
    if (!std::getline(in, line) || line.size() < 2 || line[0] != '[')
        return FALSE;
    // Starts from default settings and keeps just the caller's name, which stays if the text has
    // no Language key.
    SECEditLangConfig read(config.GetName());
    ReadState state;
    while (std::getline(in, line)) {
        // getline splits at the LF, so the CR of a CR LF is still there and would end up in the
        // value or hide the closing bracket.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.size() > 1 && line.front() == '[' && line.back() == ']') {
            FlushSection(state, read);
            state.section = SectionOf(line.substr(1, line.size() - 2));
            continue;
        }
        // The first equals sign divides the line, so a value may contain further ones. Lines
        // without one are ignored.
        std::size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        std::string key = line.substr(0, equals);
        std::string value = line.substr(equals + 1);
        if (state.section == ReadState::header)
            ReadHeaderKey(key, value, read);
        else if (state.section == ReadState::colorSection)
            ReadColorKey(key, value, state.color);
        else if (state.section == ReadState::keywordSection)
            ReadKeywordKey(key, value, state.list);
    }
    // The last section has no header after it that would add its item.
    FlushSection(state, read);
    config = std::move(read);
    return TRUE;
}

BOOL SECEditLangConfigIniWriter::Write(const SECEditLangConfig& config)
{
    if (m_path.empty())
        return FALSE;
    const std::string name = OneLine(config.GetName());
    std::string header = name;
    // A short name is padded in the brackets only: "ST" gives "[ST  ]", while the Language line
    // carries it unpadded.
    if (header.size() < 4)
        header.resize(4, ' ');
    std::ostringstream out;
    out << '[' << header << "]\r\n"
        << "Language=" << name << "\r\n"
        << "TabSize=" << config.GetTabSize() << "\r\n"
        << "FontName=" << OneLine(config.GetFontName()) << "\r\n"
        << "FontSize=" << config.GetFontSize() << "\r\n"
        << "CaseSensitive=" << (config.GetCaseSensitive() ? 1 : 0) << "\r\n";
    // Written in index order, because keyword lists refer to colours by index and the reader
    // numbers them by their order.
    for (int i = 0; i < config.GetColorCount(); ++i) {
        const SECEditColorEntry& entry = *config.GetColor(i);
        out << "[Color" << i << "]\r\n"
            << "Name=" << OneLine(entry.name) << "\r\n"
            << "Foreground=" << secedit::ColorToHex(entry.foreground) << "\r\n"
            << "Background=" << secedit::ColorToHex(entry.background) << "\r\n"
            << "AutoForeground=" << (entry.autoForeground ? 1 : 0) << "\r\n"
            << "AutoBackground=" << (entry.autoBackground ? 1 : 0) << "\r\n";
    }
    for (int i = 0; i < config.GetKeywordListCount(); ++i) {
        const SECEditKeywordList& list = *config.GetKeywordList(i);
        out << "[Keywords" << i << "]\r\n"
            << "Name=" << OneLine(list.name) << "\r\n"
            << "Color=" << list.colorIndex << "\r\n"
            << "Words=";
        // The blank goes before each word but the first, so the line has none at its end.
        for (std::size_t w = 0; w < list.words.size(); ++w)
            out << (w ? " " : "") << OneLine(list.words[w]);
        out << "\r\n";
    }
    return afx::WriteWholeFile(m_path, out.str()) ? TRUE : FALSE;
}
