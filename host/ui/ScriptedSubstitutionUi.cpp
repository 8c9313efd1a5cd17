// The scripted question picker and manager, and the written form of the
// manager's changes.
#include "host/ui/ScriptedSubstitutionUi.h"

#include <cstdlib>
#include <sstream>

namespace hostui {
namespace {

using hostsvc::SubstitutionEdit;

// Splits at whitespace; a run of blanks counts as one separator, and blank text gives no words.
std::vector<std::string> Words(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// The match is exact, so "Control" is refused like an unknown word.
std::optional<std::string> TypeOfWord(const std::string& word)
{
    if (word == "control")
        return std::string(hostsvc::kControlQuestionType);
    if (word == "substitution")
        return std::string(hostsvc::kSubstitutionQuestionType);
    return std::nullopt;
}

// Reads one change. `words` must not be empty, as words[0] is read unchecked; ParseManagerAnswer
// skips blank parts for this reason. `error` is set on each path that returns nothing.
std::optional<SubstitutionEdit> ParseEdit(const std::vector<std::string>& words, std::string& error)
{
    static const std::pair<const char*, SubstitutionEdit::Kind> kKinds[] = {
        {"add", SubstitutionEdit::Kind::Add},
        {"rename", SubstitutionEdit::Kind::Rename},
        {"type", SubstitutionEdit::Kind::Type},
        {"delete", SubstitutionEdit::Kind::Delete},
    };
    for (const auto& [word, kind] : kKinds) {
        if (words[0] != word)
            continue;
        // The count includes the keyword: "delete NAME" is 2 words, the other changes are 3. The
        // message subtracts it again, so "rename A" reports that rename takes 2 words.
        const std::size_t wanted = kind == SubstitutionEdit::Kind::Delete ? 2 : 3;
        if (words.size() != wanted) {
            error = std::string(word) + " takes " + std::to_string(wanted - 1) + " word(s)";
            return std::nullopt;
        }
        SubstitutionEdit edit{kind, words[1], wanted == 3 ? words[2] : std::string()};
        if (kind == SubstitutionEdit::Kind::Add || kind == SubstitutionEdit::Kind::Type) {
            std::optional<std::string> type = TypeOfWord(words[2]);
            if (!type) {
                error = "a question type is control or substitution, not \"" + words[2] + "\"";
                return std::nullopt;
            }
            // For add and type the written word is replaced by the question type constant; for
            // rename the value stays the new name.
            edit.value = *type;
        }
        return edit;
    }
    error = "a change is add NAME TYPE, rename OLD NEW, type NAME TYPE or delete NAME";
    return std::nullopt;
}

} // namespace

ScriptedSubstitutionUi::ScriptedSubstitutionUi() : m_previous(hostsvc::SetSubstitutionUi(this)) {}

ScriptedSubstitutionUi::~ScriptedSubstitutionUi()
{
    hostsvc::SetSubstitutionUi(m_previous);
}

std::optional<std::size_t> ScriptedSubstitutionUi::PickSubstitute(const hostsvc::SubstitutionRequest& request)
{
    if (m_picks.empty())
        return std::nullopt;
    // Taken off the queue before it is matched, so a pick that fits no question cancels this run
    // and does not carry over to the next.
    const std::optional<std::string> pick = std::move(m_picks.front());
    m_picks.pop_front();
    if (!pick)
        return std::nullopt;
    // Names are tried before positions: "2" picks a question named 2 wherever it stands, and only
    // otherwise the second one.
    for (std::size_t i = 0; i < request.questions.size(); ++i) {
        if (request.questions[i].name == *pick)
            return i;
    }
    // Digits only, and at most six of them, which keeps the number within what atoi can return in
    // an int.
    if (pick->empty() || pick->find_first_not_of("0123456789") != std::string::npos || pick->size() > 6)
        return std::nullopt;
    const std::size_t position = static_cast<std::size_t>(std::atoi(pick->c_str()));
    if (position == 0 || position > request.questions.size())
        return std::nullopt;
    // Positions count from 1 and the result from 0. With three questions "3" gives index 2, while
    // "0" and "4" cancel.
    return position - 1;
}

std::optional<std::vector<hostsvc::SubstitutionEdit>>
ScriptedSubstitutionUi::ManageSubstitutes(const hostsvc::SubstitutionRequest&)
{
    if (m_answers.empty())
        return std::nullopt;
    ManagerAnswer answer = std::move(m_answers.front());
    m_answers.pop_front();
    if (answer.cancel)
        return std::nullopt;
    return std::move(answer.edits);
}

std::optional<ManagerAnswer> ParseManagerAnswer(const std::string& text, std::string& error)
{
    // Compared as words, so blanks around it do not matter. "cancel;" is not equal to it and fails
    // below as an unknown change.
    if (Words(text) == std::vector<std::string>{"cancel"})
        return ManagerAnswer{true, {}};
    std::vector<SubstitutionEdit> edits;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, ';');) {
        const std::vector<std::string> words = Words(part);
        // Lets a trailing or doubled ";" pass: "delete A;" gives one change.
        if (words.empty())
            continue;
        std::optional<SubstitutionEdit> edit = ParseEdit(words, error);
        // One bad change rejects the whole text, so a partial list is never returned.
        if (!edit)
            return std::nullopt;
        edits.push_back(std::move(*edit));
    }
    if (edits.empty()) {
        error = "answer manager takes changes or cancel";
        return std::nullopt;
    }
    return ManagerAnswer{false, std::move(edits)};
}

} // namespace hostui
