// The languages the component knows without a configuration file: those
// whose lexical rules are built in (Structured Text "ST" and sequence text
// "SEQL", also "SFC"), each with the standard colour entries and the
// language's reserved words and type names as its keyword lists, and a plain
// language for any other name.
#pragma once

#include "platform/edit/SECEditLangConfig.h"

#include <string>

namespace secedit {

// The standard colour entries, in the order of SECEditLangConfig::StandardColor.
void AddStandardColors(SECEditLangConfig& config);

SECEditLangConfig MakeBuiltInLanguage(const std::string& name);

// Whether `name` has built-in keywords ("ST", "SEQL" and "SFC").
bool IsBuiltInLanguage(const std::string& name);

} // namespace secedit
