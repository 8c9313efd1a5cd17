// The open and save file dialogs of the host UI: title, filters (with the
// requested one selected), default extension, initial name and the
// overwrite and must-exist checks of the OFN_ flags.
#pragma once

#include "platform/afx/HostUi.h"

#include <QFileDialog>

#include <memory>
#include <optional>

namespace vedra {

// The Qt name filter of one (description, pattern) pair: "Text (*.txt *.asc)".
QString NameFilter(const std::string& description, const std::string& pattern);
// A file dialog set up for the request, not yet shown.
std::unique_ptr<QFileDialog> BuildFileDialog(const afx::FileDialogRequest& request, QWidget* parent);
// The answer of a dialog that was accepted: the first chosen file and the
// one-based index of the filter in use.
std::optional<afx::FileDialogAnswer> FileDialogResult(const QFileDialog& dialog);
std::optional<afx::FileDialogAnswer> RunFileDialog(const afx::FileDialogRequest& request, QWidget* parent);

}  // namespace vedra
