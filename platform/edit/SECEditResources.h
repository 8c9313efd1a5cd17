// The dialog templates of the editing component: "Font and Color Settings"
// (22700), "Find" (22701) and "Replace" (22702). They join the resource chain
// the first time a dialog of the component is made, after the program's own
// modules, so a program may provide templates of the same ids instead.
#pragma once

namespace secedit {

void RegisterResources();

} // namespace secedit
