/*
 * Translates a framework file request into a Qt dialog and the finished dialog back into an
 * answer. RunFileDialog builds, shows and reads it in that order; the result is meaningful only
 * after the dialog has closed. Filter numbers are one-based in requests and answers but zero-based
 * in Qt's list, so both directions convert.
 */
#include "host/qt/QtFileDialog.h"

#include "host/qt/QtText.h"
#include "platform/afx/FileDialog.h"

#include <QFile>

namespace vedra {

QString NameFilter(const std::string& description, const std::string& pattern)
{
    // A pattern already in the description is cut off before the real one is added: "Text (*.txt)"
    // with "*.txt;*.asc" gives "Text (*.txt *.asc)". A description that starts with its only
    // parenthesis is kept, since cutting it would leave no name.
    QString name = FromBytes(description).trimmed();
    qsizetype open = name.lastIndexOf('(');
    if (open > 0 && name.endsWith(')'))
        name = name.left(open).trimmed();
    QString patterns = FromBytes(pattern).replace(';', ' ').simplified();
    return name + " (" + patterns + ")";
}

std::unique_ptr<QFileDialog> BuildFileDialog(const afx::FileDialogRequest& request, QWidget* parent)
{
    auto dialog = std::make_unique<QFileDialog>(parent);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setWindowTitle(FromBytes(request.title.empty() ? (request.open ? "Open" : "Save As") : request.title));
    dialog->setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    if (request.open)
        dialog->setFileMode((request.flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    else
        dialog->setFileMode(QFileDialog::AnyFile);
    // The option is a negative one: it is off, and the user is asked, only when saving with
    // OFN_OVERWRITEPROMPT.
    dialog->setOption(QFileDialog::DontConfirmOverwrite, request.open || !(request.flags & OFN_OVERWRITEPROMPT));
    QStringList filters;
    for (const auto& [description, pattern] : request.filters)
        filters << NameFilter(description, pattern);
    if (!filters.isEmpty()) {
        dialog->setNameFilters(filters);
        // An index outside the list, such as 0 or 4 with three filters, selects the first filter.
        int index = request.filterIndex >= 1 && request.filterIndex <= filters.size() ? request.filterIndex : 1;
        dialog->selectNameFilter(filters[index - 1]);
    }
    if (!request.defaultExt.empty())
        dialog->setDefaultSuffix(FromBytes(request.defaultExt));
    if (!request.initialName.empty())
        dialog->selectFile(QFile::decodeName(request.initialName.c_str()));
    return dialog;
}

std::optional<afx::FileDialogAnswer> FileDialogResult(const QFileDialog& dialog)
{
    QStringList files = dialog.selectedFiles();
    if (dialog.result() != QDialog::Accepted || files.isEmpty() || files.front().isEmpty())
        return std::nullopt;
    // Gives -1 when the selected filter is not in the list; the answer then names filter 1.
    qsizetype filter = dialog.nameFilters().indexOf(dialog.selectedNameFilter());
    // A path is handed on in the file system's own encoding, ready to open.
    return afx::FileDialogAnswer{QFile::encodeName(files.front()).toStdString(), filter >= 0 ? static_cast<int>(filter) + 1 : 1};
}

std::optional<afx::FileDialogAnswer> RunFileDialog(const afx::FileDialogRequest& request, QWidget* parent)
{
    std::unique_ptr<QFileDialog> dialog = BuildFileDialog(request, parent);
    dialog->exec();
    return FileDialogResult(*dialog);
}

}  // namespace vedra
