// The component's resources as a resource module of the framework: its string
// table, the document template's menu, toolbar and document string, the
// context menus and the dialog templates.
#pragma once

#include "platform/afx/Resources.h"

#include <memory>

namespace quill {

// Base name of the resource module and the language suffix of its file.
constexpr const char* kResourceModuleBaseName = "QuillRes";
constexpr const char* kResourceModuleFileName = "QuillRes.ENU";

// A new module holding every resource of the component.
std::unique_ptr<afx::ResourceModule> BuildResourceModule();

// Makes the module loadable under its file name, as the installed resource
// file would be, so that AfxLoadLibrary("QuillRes.ENU") finds it.
void RegisterResourceModuleFile();

// The parts BuildResourceModule puts together.
void AddStringResources(afx::ResourceModule& module);
void AddMenuResources(afx::ResourceModule& module);
void AddDialogResources(afx::ResourceModule& module);

} // namespace quill
