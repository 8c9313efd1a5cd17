/*
 * Runs a search in slices on the event loop, so the window stays responsive without a second
 * thread. Start arms a zero-delay timer, and each Step pulls results from the search until its
 * time is spent, writes them out and arms the next. m_search doubles as the running flag: it is
 * set once a search has started and reset in Finish, through which completed, stopped and replaced
 * searches all go.
 */
#include "host/qt/ConfigurationFinder.h"

#include "host/qt/OutputWindow.h"
#include "host/qt/QtText.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

namespace vedra {
namespace {

// How long one step may keep the window from its events.
constexpr int kStepMilliseconds = 30;

}  // namespace

ConfigurationFinder::ConfigurationFinder(OutputWindow& output, QStatusBar& statusBar, QObject* parent)
    : QObject(parent),
      m_output(output),
      m_progress(new QProgressBar(&statusBar)),
      m_count(new QLabel(&statusBar)),
      m_cancel(new QPushButton("Stop Find", &statusBar))
{
    m_progress->setObjectName("findProgress");
    m_progress->setMaximumWidth(160);
    m_count->setObjectName("findCount");
    m_cancel->setObjectName("findStop");
    statusBar.addPermanentWidget(m_count);
    statusBar.addPermanentWidget(m_progress);
    statusBar.addPermanentWidget(m_cancel);
    for (QWidget* w : {static_cast<QWidget*>(m_progress), static_cast<QWidget*>(m_count), static_cast<QWidget*>(m_cancel)})
        w->hide();
    connect(m_cancel, &QPushButton::clicked, this, &ConfigurationFinder::Cancel);
}

bool ConfigurationFinder::Start(std::unique_ptr<corvo::ConfigurationSearch> search, const corvo::FindRequest& request,
                                const std::string& editorName, std::string& error)
{
    // The old search ends here even if the new one then fails to start; its summary is written and
    // Finished emitted before the new search begins.
    if (m_search != nullptr)
        Finish(true);
    // This comes before any state or widget changes, so a refused search leaves the Find tab as it
    // was and m_search null.
    if (!search->Start(request, error))
        return false;
    m_search = std::move(search);
    m_editorName = editorName;
    m_pattern = request.pattern;
    m_found = 0;
    m_objectsWithHits = 0;
    m_output.AddTab(corvo::kFindTab);
    m_output.ClearTab(corvo::kFindTab);
    m_output.SelectTab(corvo::kFindTab);
    m_output.AddLine({corvo::kFindTab, "Find '" + request.pattern + "' in " +
                                           std::to_string(m_search->Total()) + " objects", -1, {}, {}, {}});
    // With a total of 0 the range is 0 to 0, which Qt draws as a busy indicator.
    m_progress->setRange(0, static_cast<int>(m_search->Total()));
    m_progress->setValue(0);
    m_count->setText("0 lines found");
    for (QWidget* w : {static_cast<QWidget*>(m_progress), static_cast<QWidget*>(m_count), static_cast<QWidget*>(m_cancel)})
        w->show();
    QTimer::singleShot(0, this, &ConfigurationFinder::Step);
    return true;
}

void ConfigurationFinder::Cancel()
{
    if (m_search != nullptr)
        Finish(true);
}

void ConfigurationFinder::Step()
{
    // A step armed before Cancel still fires afterwards; it ends here and arms no other.
    if (m_search == nullptr)
        return;
    QElapsedTimer clock;
    clock.start();
    std::vector<corvo::FoundLine> lines;
    bool more = true;
    // The clock is read only between calls of Next, so one slow object can overrun the limit.
    while (more && clock.elapsed() < kStepMilliseconds) {
        const std::size_t before = lines.size();
        more = m_search->Next(lines);
        // Counts objects, not lines: a call that takes the list from 4 lines to 7 adds 1.
        m_objectsWithHits += lines.size() > before ? 1 : 0;
    }
    for (const corvo::FoundLine& found : lines)
        m_output.AddLine({corvo::kFindTab, corvo::FoundLineText(found), found.line, found.path, m_editorName, {}});
    m_found += lines.size();
    m_progress->setValue(static_cast<int>(m_search->Done()));
    m_count->setText(QString("%1 lines found").arg(m_found));
    // This step's lines are already written and counted, so the summary stands below them and
    // includes them.
    if (!more) {
        Finish(false);
        return;
    }
    QTimer::singleShot(0, this, &ConfigurationFinder::Step);
}

void ConfigurationFinder::Finish(bool stopped)
{
    // Both numbers are read before the reset destroys the search that holds them.
    const std::size_t searched = m_search->Done();
    const std::size_t total = m_search->Total();
    m_search.reset();
    std::string summary = std::to_string(m_found) + (m_found == 1 ? " line" : " lines") + " found in "
                          + std::to_string(m_objectsWithHits) + (m_objectsWithHits == 1 ? " object" : " objects");
    if (stopped)
        summary += "; stopped after " + std::to_string(searched) + " of " + std::to_string(total) + " objects";
    m_output.AddLine({corvo::kFindTab, summary + ".", -1, {}, {}, {}});
    // The count label stays visible, as it takes over the summary.
    for (QWidget* w : {static_cast<QWidget*>(m_progress), static_cast<QWidget*>(m_cancel)})
        w->hide();
    m_count->setText(FromBytes(summary));
    // Emitted last, with m_search already null, so a directly connected slot sees Running() as
    // false.
    emit Finished();
}

}  // namespace vedra
