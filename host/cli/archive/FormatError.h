// The failure of reading an archive document: where it does not fit the
// format and how.
#pragma once

#include <stdexcept>
#include <string>

namespace archive {

class FormatError : public std::runtime_error {
public:
    // `place` is a JSON pointer ("/objects/3/oid"), empty for the whole
    // document, or a text position ("line 4, column 7") for bad JSON.
    FormatError(std::string place, const std::string& problem)
        : std::runtime_error((place.empty() ? std::string("document") : place) + ": " + problem),
          m_place(std::move(place))
    {
    }

    const std::string& Place() const { return m_place; }

private:
    std::string m_place;
};

}  // namespace archive
