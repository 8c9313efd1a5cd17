// Reading a link from the object services and building its displayed text:
// the document's operations on one reference object, each in its own
// transaction. A reader gathers the link's names, template status and
// question records and hands them to the block builders (LinkBlock.h).
#pragma once

#include "quill/links/LinkConversion.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace quill::links {

// The header of the link's block (lines 1 to 12). Empty for the null
// identifier; on a database failure message 59396 is reported and the lines
// built up to the failure are returned.
std::string ReadReference(const std::string& oid);
// The header followed by the short-form tail.
std::string ReadShortLink(const std::string& oid);
// The header followed by the long-form tail with the generated code; when the
// expansion fails message 235 is reported and the code is empty.
std::string ExpandLink(const std::string& oid);
// The code the link generates, without any link line; empty for the null
// identifier and (after message 59396) on a database failure.
std::string ReadExpandedCode(const std::string& oid);
// Whether the link has a question without an answer; false for an identifier
// that does not parse or is null, and (after message 59396) on a failure.
bool HasRaisedQuestions(const std::string& oid);

// Shows stored links through the readers above, for the whole-text
// conversion: an identifier resolves when it names an existing object; an
// unresolved link is reported with message 33609.
//
// ReadAhead reads every link of the conversion in one transaction, with the
// links' data read at once (objsvc::ReadReferencesAhead) and each link's
// reads in the nested transactions the readers above use. What it read is
// answered from there; whatever did not read cleanly there (a failure, an
// object that is no link) is read again by the readers above when asked,
// which report it as they always do.
class StoreLinkRenderer : public LinkRenderer {
public:
    void ReadAhead(const std::vector<LinkNeed>& needs) override;
    bool Resolves(std::string_view oid) override;
    // Empty when the link cannot be read (reported).
    std::string ShortLink(std::string_view oid) override;
    std::string LongLink(std::string_view oid) override;
    std::string ExpandedCode(std::string_view oid) override;
    bool MayShowLong(std::string_view oid) override;
    void ReportUnresolved() override;

private:
    // What was read ahead of one link; an empty part was not.
    struct ReadLink {
        bool resolves = false;
        std::optional<bool> mayShowLong;
        std::optional<std::string> header;
        std::optional<std::string> code;
    };
    void ReadOne(const LinkNeed& need, ReadLink& link);
    const ReadLink* Read(std::string_view oid) const;

    std::unordered_map<std::string, ReadLink> m_read;
};

} // namespace quill::links
