// What the instance wizard offers: the templates of the configuration and the
// questions each asks, its own and those of the templates it links to. Reads
// the current store; run inside a transaction.
#pragma once

#include "platform/hostsvc/WizardUi.h"
#include "platform/objsvc/Objects.h"

#include <string>
#include <vector>

namespace hostsvc {

// Every ST template of the configuration, in identifier order, with its questions.
std::vector<WizardTemplate> ListTemplates();

// One template with its questions: its own (connected under
// "CNX_Substitutions", in connection order), then those of each link in its
// code, in text order, labelled with the path of nested template names.
WizardTemplate DescribeTemplate(const COidHandle<CpoSTTemplate>& templ);

// The template named `name` among `templates`; null when none is.
const WizardTemplate* FindTemplate(const std::vector<WizardTemplate>& templates, const std::string& name);

} // namespace hostsvc
