// Reading written instance wizard answers.
#include "host/ui/WizardAnswerText.h"

#include <cctype>

namespace hostui {
namespace {

// Takes either case and gives -1 for other characters. The casts to unsigned char keep the ctype
// calls defined for negative char values.
int HexDigit(char c)
{
    if (std::isdigit(static_cast<unsigned char>(c)))
        return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// `text` with every "\xHH" replaced by its byte.
std::string Unescape(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The bounds test comes before both digit reads. An escape that is cut short or has a
        // wrong digit stays in the text as written.
        if (text.compare(i, 2, "\\x") == 0 && i + 3 < text.size() && HexDigit(text[i + 2]) >= 0 &&
            HexDigit(text[i + 3]) >= 0) {
            out += static_cast<char>(HexDigit(text[i + 2]) * 16 + HexDigit(text[i + 3]));
            // Together with the loop's own step this passes all four characters: "a\x20b" becomes
            // "a b".
            i += 3;
            continue;
        }
        out += text[i];
    }
    return out;
}

// Reads "link", "link=NAME" or "code" into `choice`.
bool ReadMode(const std::string& word, hostsvc::WizardChoice& choice)
{
    if (word == "code") {
        choice.asLink = false;
        return true;
    }
    if (word == "link")
        return true;
    // The name may not be empty, so a bare "link=" is refused.
    if (word.rfind("link=", 0) != 0 || word.size() == 5)
        return false;
    choice.linkName = Unescape(word.substr(5));
    return true;
}

} // namespace

std::optional<WizardAnswerText> ParseWizardAnswer(const std::vector<std::string>& words, std::string& error)
{
    if (words.size() == 1 && words[0] == "cancel")
        return WizardAnswerText{};
    hostsvc::WizardChoice choice;
    if (words.size() < 2 || !ReadMode(words[1], choice)) {
        error = "expected: answer wizard cancel, or answer wizard TEMPLATE link|link=NAME|code QUESTION=ANSWER ...";
        return std::nullopt;
    }
    choice.templateName = Unescape(words[0]);
    for (std::size_t i = 2; i < words.size(); ++i) {
        // Split at the first "=" and before unescaping, so "RATE=a=b" answers RATE with "a=b", and
        // a name can hold "=" as "\x3D". An empty answer is allowed, an empty question is not.
        std::size_t equals = words[i].find('=');
        if (equals == std::string::npos || equals == 0) {
            error = "expected QUESTION=ANSWER, not " + words[i];
            return std::nullopt;
        }
        choice.answers[Unescape(words[i].substr(0, equals))] = Unescape(words[i].substr(equals + 1));
    }
    return WizardAnswerText{std::move(choice)};
}

} // namespace hostui
