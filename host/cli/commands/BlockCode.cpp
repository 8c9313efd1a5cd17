/*
 * Reads the stored text of a document's code object in a read transaction, then rewrites it with
 * each link expanded to code.
 */
#include "host/cli/commands/BlockCode.h"

#include "platform/corvo/CorvoEdit.h"
#include "platform/objsvc/Transaction.h"
#include "quill/document/QuillDoc.h"
#include "quill/links/LinkConversion.h"
#include "quill/links/LinkReader.h"
#include "quill/links/ReferenceTable.h"

namespace cli {

std::string ExpandedBlockCode(const CQuillDoc& doc)
{
    std::string text;
    objsvc::RunTransaction("SimulateRead", objsvc::TransMode::Read, std::nullopt, OBJSVC_HERE("BlockCode"),
                           [&](CTransToken&) { CCorvoEdit::ReadFile(doc.GetCodeObject(), text); });
    quill::links::ReferenceTable table;
    quill::links::StoreLinkRenderer renderer;
    const quill::links::RecordRewrite expanded =
        quill::links::LinksToDisplayedForm(text, table, renderer, quill::links::LinkRendering::ExpandedCode);
    // When the rewrite met no link marker, the stored text is returned just as it was read.
    return expanded.markerMet ? expanded.text : text;
}

}  // namespace cli
