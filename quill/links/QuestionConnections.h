// The substitution questions that a template's code object is connected to
// (its "CNX_STSubstitutionQuestions" connections), and the conversion of the
// question markers in its text between names (shown) and identifier strings
// (stored) by that list. The connections of questions the text no longer
// names are removed when the code is saved or its changes discarded.
#pragma once

#include "platform/objsvc/Oid.h"
#include "quill/links/QuestionMarkers.h"

#include <string>
#include <string_view>
#include <vector>

namespace quill::links {

// Two parallel lists: question names and identifier strings, in the order of
// the code object's connections.
struct QuestionList {
    std::vector<std::string> names;
    std::vector<std::string> oids;

    // The index of the first identifier string equal to `oid`, or -1.
    long Find(std::string_view oid) const;
    void Append(std::string name, std::string oid);
    void Clear();
};

// The questions connected to `codeObject`, in a read transaction (none for a
// null code object; the removals below then do nothing either).
QuestionList ReadQuestionList(const COidHandleBase& codeObject);

// Marker tokens from names to identifier strings: each name becomes the
// identifier of the last question of that name; a name of no question is
// reported (message 33610) and becomes the null identifier.
MarkerRewrite QuestionNamesToOids(std::string_view text, const QuestionList& questions);
// Marker tokens from identifier strings to names: the name of the last
// question with that identifier; an unknown identifier is reported (message
// 33610) and shows the removed-object text.
MarkerRewrite QuestionOidsToNames(std::string_view text, const QuestionList& questions);

// Removes the connection of every connected question that no marker of
// `shownText` names (the save-time cleanup).
void DisconnectUnusedQuestions(const COidHandleBase& codeObject, std::string_view shownText);
// Removes the connection of every connected question whose name is in
// `newQuestionNames` (the cleanup when changes are discarded).
void DisconnectNewQuestions(const COidHandleBase& codeObject, const std::vector<std::string>& newQuestionNames);

} // namespace quill::links
