// The editor's answer to its host's ConfigurationSearch: Find and Replace in
// Configuration and Where Used over the configuration of the current store.
#pragma once

#include "platform/corvo/ConfigurationSearch.h"
#include "quill/workspace/ConfigurationFind.h"
#include "quill/workspace/ConfigurationReplace.h"
#include "quill/workspace/WhereUsed.h"

#include <memory>

namespace quill::workspace {

// The lines of where-used results, each at the line its link's block starts
// (the first line when the holder's code does not show it); links no code
// holds are left out.
std::vector<corvo::FoundLine> UsageLines(const std::vector<Usage>& usages);

// The preview of one object as the host shows it.
corvo::ObjectReplacePreview PreviewOf(const ObjectPlan& plan);

// A search whose replacements go through the documents of `editor`.
std::unique_ptr<corvo::ConfigurationSearch> MakeEditorSearch(CHalvEditor& editor);

}  // namespace quill::workspace
