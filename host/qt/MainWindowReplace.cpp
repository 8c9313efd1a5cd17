// Replace in Configuration in the main window: the dialog, the preview, and
// the saves object by object with their outcomes on the Find tab.
#include "host/qt/ConfigurationFinder.h"
#include "host/qt/FindInConfigurationDialog.h"
#include "host/qt/MainWindow.h"
#include "host/qt/OutputWindow.h"
#include "host/qt/ProjectNavigator.h"
#include "host/qt/ReplacePreviewDialog.h"

#include <QDockWidget>
#include <QProgressDialog>

namespace vedra {

void MainWindow::ReplaceInConfigurationDialog()
{
    // The navigator's current selection is handed to the dialog as the area to search.
    const auto [area, areaName] = m_navigator->SelectedObject();
    FindInConfigurationDialog dialog(area, areaName, true, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    ReplaceInConfiguration(dialog.Request(), dialog.Replacement(),
                           [](ReplacePreviewDialog& preview) { return preview.exec() == QDialog::Accepted; });
}

// The preview and the saves must come from the same search object: the preview list, the chosen
// numbers and Replace all share one index. If objects 0 and 3 are chosen, objects[3] supplies the
// text of the outcome line while Replace(3) does the save. A result of 0 differs from -1: the
// replace ran, but no object was saved.
int MainWindow::ReplaceInConfiguration(const corvo::FindRequest& request, const std::string& replacement,
                                       const std::function<bool(ReplacePreviewDialog&)>& review)
{
    std::string editorName;
    std::unique_ptr<corvo::ConfigurationSearch> search = MakeSearch(editorName);
    if (m_store == nullptr || search == nullptr) {
        ShowStatusMessage(m_store == nullptr ? "No configuration database is open" : "No editor can search the configuration");
        return -1;
    }
    // A find still running streams its lines onto the Find tab, where they would mix with the
    // outcomes written below.
    m_finder->Cancel();
    std::vector<corvo::ObjectReplacePreview> objects;
    std::string error;
    if (!search->PreviewReplace(request, replacement, objects, error)) {
        ShowStatusMessage("Replace in Configuration: " + error);
        return -1;
    }
    if (objects.empty()) {
        ShowStatusMessage("Replace in Configuration: '" + request.pattern + "' was not found");
        return -1;
    }
    ReplacePreviewDialog preview(objects, this);
    // Declining leaves before the Find tab is cleared, so the lines already there stay.
    if (!review(preview))
        return -1;
    const std::vector<std::size_t> chosen = preview.Chosen();

    m_outputDock->show();
    m_output->AddTab(corvo::kFindTab);
    m_output->ClearTab(corvo::kFindTab);
    m_output->SelectTab(corvo::kFindTab);
    m_output->AddLine({corvo::kFindTab, "Replace '" + request.pattern + "' with '" + replacement + "'", -1, {}, {}, {}});
    QProgressDialog progress("Replacing...", "Stop", 0, static_cast<int>(chosen.size()), this);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    int saved = 0;
    std::size_t notChanged = 0;
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        const corvo::ObjectReplacePreview& object = objects[chosen[i]];
        // With a window-modal dialog setValue also processes pending events, so a click on Stop is
        // seen by the wasCanceled call that follows.
        progress.setValue(static_cast<int>(i));
        // Stopping does not leave the loop: the remaining objects are reported one by one as not
        // changed, and those already saved stay saved. With five chosen and a stop after two
        // saves, the summary reads "2 objects saved, 3 not changed".
        const corvo::ReplaceOutcome outcome =
            progress.wasCanceled() ? corvo::ReplaceOutcome{false, 0, "the replace was stopped"} : search->Replace(chosen[i]);
        saved += outcome.saved ? 1 : 0;
        notChanged += outcome.saved ? 0 : 1;
        // The outcome line points at the object's first match, numbered as before the replace, or
        // at 0 when the preview lists no changes.
        const int line = object.changes.empty() ? 0 : object.changes.front().before.line;
        m_output->AddLine({corvo::kFindTab, corvo::ReplaceOutcomeText(object, outcome), line, object.path, editorName, {}});
    }
    // Reaching the maximum resets and hides the progress dialog.
    progress.setValue(static_cast<int>(chosen.size()));
    const std::string summary = std::to_string(saved) + (saved == 1 ? " object saved" : " objects saved")
                                + (notChanged > 0 ? ", " + std::to_string(notChanged) + " not changed" : std::string());
    m_output->AddLine({corvo::kFindTab, summary, -1, {}, {}, {}});
    ShowStatusMessage("Replace in Configuration: " + summary);
    SyncChildWindows();
    m_session->Idle();
    return saved;
}

}  // namespace vedra
