/*
 * Builds a small modal-style box from top to bottom: a host line, a line for each editor or a
 * placeholder, and an OK button. Every widget gets the dialog as parent, so Qt deletes them with
 * it.
 */
#include "host/qt/AboutDialog.h"

#include "host/qt/QtText.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace vedra {

AboutDialog::AboutDialog(const std::string& hostVersion, const std::vector<Editor>& editors, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle("About Vedra");
    auto* layout = new QVBoxLayout(this);
    auto* host = new QLabel(FromBytes("Vedra, version " + hostVersion), this);
    host->setObjectName("hostVersion");
    layout->addWidget(host);
    for (const Editor& editor : editors) {
        auto* label = new QLabel(
            FromBytes(editor.name + ", version " + (editor.version.empty() ? std::string("unknown") : editor.version)), this);
        // All editor labels share this object name, so a lookup by name must expect several
        // matches.
        label->setObjectName("editorVersion");
        layout->addWidget(label);
    }
    if (editors.empty())
        layout->addWidget(new QLabel("No editor is loaded.", this));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

}  // namespace vedra
