/*
 * Builds markers by joining the shared constants around an identifier; the overloads for
 * references and questions stringify first and call the string versions, so each format is defined
 * once.
 */
#include "tests/support/StoredLink.h"

#include "platform/base/CodeMarkers.h"

namespace testsupport {

std::string StoredLink(const std::string& oid, bool shortForm)
{
    return codetext::kLinkStart + oid + (shortForm ? ";SHORT;" : ";LONG;") + codetext::kLinkEnd;
}

std::string StoredLink(const COidStruct& reference, bool shortForm)
{
    return StoredLink(reference.Stringify(), shortForm);
}

std::string QuestionMarker(const std::string& token)
{
    // The same marker opens and closes the token.
    return codetext::kQuestionMarker + token + codetext::kQuestionMarker;
}

std::string QuestionMarker(const COidHandleBase& question)
{
    return QuestionMarker(question.Stringify());
}

}  // namespace testsupport
