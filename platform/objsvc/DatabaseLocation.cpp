/*
 * Decides once, from the prefix of the text, whether a location is a server or a file, and
 * prepares the form that messages may show.
 */
#include "platform/objsvc/DatabaseLocation.h"

namespace objsvc {
namespace {

bool NamesServer(const std::string& text)
{
    return text.rfind("postgresql://", 0) == 0 || text.rfind("postgres://", 0) == 0 || text.rfind("service=", 0) == 0;
}

// A URI without the password of its user part or of its query.
std::string WithoutPassword(const std::string& text)
{
    const std::size_t scheme = text.find("://");
    if (scheme == std::string::npos)
        return text;
    std::string shown = text;
    const std::size_t start = scheme + 3;
    const std::size_t at = shown.find('@', start);
    const std::size_t end = shown.find_first_of("/?", start);
    if (at != std::string::npos && (end == std::string::npos || at < end)) {
        const std::size_t colon = shown.find(':', start);
        if (colon != std::string::npos && colon < at)
            shown.erase(colon, at - colon);
    }
    const std::size_t query = shown.find('?');
    // The whole query goes, not just the password: "?a=1&password=p" leaves nothing behind.
    if (query != std::string::npos && shown.find("password=", query) != std::string::npos)
        shown.erase(query);
    return shown;
}

}  // namespace

// m_text is declared before m_server, so NamesServer reads the member after the text has been
// moved into it.
DatabaseLocation::DatabaseLocation(std::string text)
    : m_text(std::move(text)), m_server(NamesServer(m_text))
{
    m_shown = m_server ? WithoutPassword(m_text) : m_text;
}

}  // namespace objsvc
