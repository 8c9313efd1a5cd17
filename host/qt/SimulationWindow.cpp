/*
 * Runs a sequence block's code cycle by cycle under a timer and shows its state in a code view, a
 * table and a text pane. Load takes a copy of the text, lowers it to a program and builds a
 * simulator on it; until that has succeeded once, running, forcing and saving do nothing. The
 * timer, the Step button and a value forced while paused all lead to RunCycles, which advances the
 * simulator, moves its events into the trace and then redraws the window from the simulator's
 * state. Line numbers are passed around 1-based and turned into 0-based block numbers only at the
 * text document.
 */
#include "host/qt/SimulationWindow.h"

#include <QComboBox>
#include <QDockWidget>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTextBlock>
#include <QToolBar>
#include <QToolTip>
#include <QVBoxLayout>

#include "host/qt/ShownCode.h"
#include "platform/seqsim/Stimulus.h"
#include "platform/seqsim/Trace.h"
#include "platform/seqsim/Why.h"

namespace vedra {

// The code, read-only, with a gutter of line numbers that marks the lines of
// the active steps; hovering over a transition tells what holds its step.
class CodeView : public QPlainTextEdit {
public:
    std::function<bool(int line)> isActive;     // line: 1-based
    std::function<QString(int line)> tipAt;

    // The gutter is a child widget of the view, so Qt deletes it together with the view.
    explicit CodeView(QWidget* parent) : QPlainTextEdit(parent), m_gutter(new Gutter(*this))
    {
        setReadOnly(true);
        setLineWrapMode(QPlainTextEdit::NoWrap);
        setFont(QFont("Monospace"));
        // A nonzero dy means the text scrolled: the gutter's pixels move along and only the
        // uncovered strip is painted again. Otherwise just the changed band is repainted.
        connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
            if (dy != 0)
                m_gutter->scroll(0, dy);
            else
                m_gutter->update(0, rect.y(), m_gutter->width(), rect.height());
        });
        // Keeps the text clear of the gutter; it comes after setFont because the width is measured
        // in the current font.
        setViewportMargins(GutterWidth(), 0, 0, 0);
    }

    void RefreshGutter() { m_gutter->update(); }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QPlainTextEdit::resizeEvent(event);
        const QRect r = contentsRect();
        // The gutter is in no layout, so it is placed by hand over the reserved left margin at
        // each resize.
        m_gutter->setGeometry(QRect(r.left(), r.top(), GutterWidth(), r.height()));
    }

    bool viewportEvent(QEvent* event) override
    {
        if (event->type() == QEvent::ToolTip && tipAt) {
            auto* help = static_cast<QHelpEvent*>(event);
            // Tool tip events arrive through the viewport, so the position is already in the
            // coordinates cursorForPosition takes. It picks the nearest text, so a point to the
            // right of a line's end still gives that line.
            const int line = cursorForPosition(help->pos()).blockNumber() + 1;
            const QString tip = tipAt(line);
            if (tip.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(help->globalPos(), tip, this);
            return true;
        }
        return QPlainTextEdit::viewportEvent(event);
    }

private:
    // Leaves the drawing to the view, which knows where its lines stand.
    class Gutter : public QWidget {
    public:
        explicit Gutter(CodeView& view) : QWidget(&view), m_view(view) {}

    protected:
        void paintEvent(QPaintEvent* event) override { m_view.PaintGutter(*this, event->rect()); }

    private:
        CodeView& m_view;
    };

    // Room for six digits, plus 14 pixels for the dot and the right margin: digits 8 pixels wide
    // give 8 * 6 + 14 = 62.
    int GutterWidth() const { return fontMetrics().horizontalAdvance(QLatin1Char('9')) * 6 + 14; }

    void PaintGutter(QWidget& gutter, const QRect& area)
    {
        QPainter painter(&gutter);
        painter.fillRect(area, palette().color(QPalette::Window));
        QTextBlock block = firstVisibleBlock();
        // contentOffset turns document coordinates into viewport ones, which also fit the gutter
        // because both start at the same top edge.
        int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
        const int height = fontMetrics().height();
        while (block.isValid() && top <= area.bottom()) {
            const int line = block.blockNumber() + 1;
            // A line above the area to repaint is not drawn, but the walk still passes over it to
            // keep top right for the lines below.
            if (block.isVisible() && top + height >= area.top()) {
                if (isActive && isActive(line)) {
                    painter.setBrush(QColor(0, 160, 0));
                    painter.setPen(Qt::NoPen);
                    painter.drawEllipse(QRect(3, top + height / 2 - 4, 8, 8));
                }
                painter.setPen(palette().color(QPalette::PlaceholderText));
                painter.drawText(QRect(0, top, gutter.width() - 4, height), Qt::AlignRight, QString::number(line));
            }
            block = block.next();
            top += qRound(blockBoundingRect(block).height());
        }
    }

    Gutter* m_gutter;
};

namespace {

// A firing noted at cycle count 7 sets m_flashUntil to 10, so single steps show it at the counts
// 7, 8, 9 and 10.
constexpr int kFlashCycles = 3;

struct Speed {
    const char* name;
    int divisor;  // cycles of simulated time per cycle of real time; 0: as fast as possible
};
// The speed box is filled from this table and its index is used to look the divisor up again, so
// both must keep the same order.
constexpr Speed kSpeeds[] = {{"Real time", 1}, {"Ten times", 10}, {"As fast as possible", 0}};
// Load reads the chosen text back with seqsim::ParseDuration, so an entry has to be a duration
// that it accepts.
constexpr const char* kCycles[] = {"10ms", "50ms", "100ms", "500ms", "1s"};

// Decodes as Latin-1: each byte becomes the one character of the same value.
QString FromUtf(const std::string& text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

SimulationWindow::SimulationWindow(const QString& title, Source source, QWidget* parent)
    : QMainWindow(parent), m_source(std::move(source))
{
    setWindowTitle("Simulation - " + title);
    // Closing the window deletes it, so it must be created with new and a pointer to it is not
    // valid after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    m_code = new CodeView(this);
    m_code->isActive = [this](int line) {
        const std::vector<int> lines = ActiveLines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    m_code->tipAt = [this](int line) -> QString {
        if (!m_simulator)
            return {};
        // The first transition found on the line decides the tip. Of the steps it leaves, only the
        // active ones are explained; a line without a transition gets an empty tip, which hides
        // the one showing.
        for (const seqsim::Transition& t : m_program->transitions) {
            if (t.line != line)
                continue;
            QString tip;
            for (std::int32_t from : t.from)
                if (m_simulator->IsActive(from))
                    for (const std::string& l : seqsim::ExplainLines(*m_simulator, from))
                        tip += FromUtf(l) + "\n";
            return tip.isEmpty() ? QString("%1: its steps are not active").arg(FromUtf(t.name)) : tip.trimmed();
        }
        return {};
    };
    setCentralWidget(m_code);
    BuildToolbar();
    BuildWatchDock();
    connect(&m_timer, &QTimer::timeout, this, &SimulationWindow::Tick);
    resize(900, 600);
}

SimulationWindow::~SimulationWindow() = default;

void SimulationWindow::BuildToolbar()
{
    QToolBar* bar = addToolBar("Simulation");
    bar->setObjectName("simulation");
    bar->addAction("Run", this, &SimulationWindow::Run);
    bar->addAction("Pause", this, &SimulationWindow::Pause);
    bar->addAction("Step", this, [this] { RunCycles(1); });
    bar->addAction("Reset", this, &SimulationWindow::Reset);
    bar->addSeparator();
    bar->addWidget(new QLabel(" Speed ", bar));
    m_speed = new QComboBox(bar);
    for (const Speed& s : kSpeeds)
        m_speed->addItem(s.name);
    bar->addWidget(m_speed);
    bar->addWidget(new QLabel(" Cycle ", bar));
    m_cycle = new QComboBox(bar);
    for (const char* c : kCycles)
        m_cycle->addItem(c);
    m_cycle->setCurrentIndex(2);
    // Connected after the box is filled and set to 100ms, since those changes would otherwise call
    // Reset, and so Load, before the watch table exists.
    connect(m_cycle, &QComboBox::currentIndexChanged, this, [this] { Reset(); });
    bar->addWidget(m_cycle);
    bar->addSeparator();
    bar->addAction("Save Test...", this, &SimulationWindow::SaveTest);
    m_clock = new QLabel(bar);
    bar->addWidget(m_clock);
}

void SimulationWindow::BuildWatchDock()
{
    auto* dock = new QDockWidget("Watch", this);
    dock->setObjectName("watch");
    auto* box = new QWidget(dock);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    m_watch = new QTableWidget(0, 3, box);
    m_watch->setHorizontalHeaderLabels({"Name", "Type", "Value"});
    m_watch->horizontalHeader()->setStretchLastSection(true);
    m_watch->verticalHeader()->hide();
    m_watch->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_watch->setSelectionBehavior(QAbstractItemView::SelectRows);
    // In-place editing is off, so a double click is free to ask for a value to force.
    connect(m_watch, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { ForceRow(row); });
    m_why = new QPlainTextEdit(box);
    m_why->setReadOnly(true);
    m_why->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(m_watch, 3);
    layout->addWidget(m_why, 2);
    dock->setWidget(box);
    addDockWidget(Qt::RightDockWidgetArea, dock);
}

// Both failures return before anything is changed, so an earlier run stays as it was. On success
// the new run is paused at its start.
bool SimulationWindow::Load(QString& error)
{
    const std::optional<std::string> text = m_source.text();
    if (!text) {
        error = "The block's window is closed.";
        return false;
    }
    // The lowered program's line numbers are used directly on the shown text, so code.code must
    // have its lines where the text has them.
    const ShownCode code = CodeOfShownText(*text);
    seqsim::Lowered lowered = seqsim::Lower(code.code);
    if (!lowered.program) {
        error = "The block cannot be simulated:";
        for (const seqsim::LowerError& e : lowered.errors)
            error += QString("\n(%1:%2) %3").arg(e.line).arg(e.column).arg(FromUtf(e.message));
        return false;
    }
    m_timer.stop();
    // The simulator is built on *m_program, so it has to go before the program is replaced.
    m_simulator.reset();
    m_note.clear();
    // The first link brings the sentence and later ones follow a comma, giving "...: A, B".
    // Refresh puts the note at the top of the explanations.
    for (const std::string& link : code.shortLinks)
        m_note += (m_note.isEmpty() ? "Links shown short are left out (show them long to run their code): " : ", ") +
                  FromUtf(link);
    m_text = *text;
    m_revision = m_source.revision();
    m_program = std::move(lowered.program);
    const std::optional<std::int64_t> cycle = seqsim::ParseDuration(m_cycle->currentText().toStdString());
    // Cycle times are in nanoseconds; a text that does not parse gives 100 ms.
    m_simulator = std::make_unique<seqsim::Simulator>(*m_program, cycle.value_or(100'000'000));
    m_simulator->WatchTags();
    m_simulator->Reset();
    m_code->setPlainText(FromUtf(m_text));
    m_trace = seqsim::TraceHeader(*m_program);
    m_forced.clear();
    for (const std::string& line : m_trace)
        m_source.traceLine(line);
    m_watch->setRowCount(0);
    for (std::size_t i = 0; i < m_program->variables.size(); ++i) {
        const seqsim::Slot& slot = m_program->variables[i];
        // Steps' own variables get no row, so a row number is not an index into the variables. The
        // index is kept in the name item's UserRole, where Refresh and ForceRow read it.
        if (slot.kind == seqsim::SlotKind::StepX || slot.kind == seqsim::SlotKind::StepT)
            continue;
        const int row = m_watch->rowCount();
        m_watch->insertRow(row);
        auto* name = new QTableWidgetItem(FromUtf(slot.name));
        name->setData(Qt::UserRole, static_cast<int>(i));
        if (slot.kind == seqsim::SlotKind::Tag || slot.kind == seqsim::SlotKind::External)
            name->setToolTip("an input or output of the block: double-click to force it");
        m_watch->setItem(row, 0, name);
        m_watch->setItem(row, 1, new QTableWidgetItem(QString::fromLatin1(seqsim::TypeName(slot.type).data())));
        // Refresh writes into this item without a check, so it must exist even while it has no
        // text.
        m_watch->setItem(row, 2, new QTableWidgetItem);
    }
    RunCycles(0);  // the initial steps' events
    // Scrolls to the first active step, so that a long block does not open at its top.
    if (const std::vector<int> lines = ActiveLines(); !lines.empty()) {
        m_code->setTextCursor(QTextCursor(m_code->document()->findBlockByNumber(lines.front() - 1)));
        m_code->centerCursor();
    }
    return true;
}

// The lines are 1-based and follow the order of ActiveSteps; steps that share a line give it more
// than once.
std::vector<int> SimulationWindow::ActiveLines() const
{
    std::vector<int> lines;
    if (!m_simulator)
        return lines;
    for (std::int32_t s : m_simulator->ActiveSteps())
        lines.push_back(m_program->steps[static_cast<std::size_t>(s)].line);
    return lines;
}

bool SimulationWindow::CodeChanged()
{
    if (m_source.revision() == m_revision)
        return false;
    // Stopped before the question, because a message box runs its own event loop and further ticks
    // would ask again.
    Pause();
    // Taken over before the answer, so that after a No the same change is not asked about at the
    // next tick.
    m_revision = m_source.revision();
    if (QMessageBox::question(this, "Simulation", "The code changed in its window. Restart the simulation with it?") ==
        QMessageBox::Yes) {
        QString error;
        if (!Load(error))
            QMessageBox::warning(this, "Simulation", error);
    }
    // True after either answer: the tick then runs no cycles, and the user has to press Run to go
    // on.
    return true;
}

// Works together with the interval that Run sets and needs a loaded simulator. At ten times with a
// 10 ms cycle, 10 / 10 = 1 is below the shortest interval of 10 ms, so each tick runs 10 * 10 / 10
// = 10 cycles: 100 ms simulated in 10 ms. With a 500 ms cycle the interval is 50 ms and one cycle
// per tick is enough.
int SimulationWindow::CyclesPerTick() const
{
    const int divisor = kSpeeds[m_speed->currentIndex()].divisor;
    if (divisor == 0)
        return 5000;
    const std::int64_t cycleMs = m_simulator->CycleTime() / 1'000'000;
    return cycleMs / divisor >= 10 ? 1 : static_cast<int>(std::max<std::int64_t>(1, 10 * divisor / std::max<std::int64_t>(cycleMs, 1)));
}

void SimulationWindow::Run()
{
    if (!m_simulator || m_simulator->Ended())
        return;
    const int divisor = kSpeeds[m_speed->currentIndex()].divisor;
    const std::int64_t cycleMs = m_simulator->CycleTime() / 1'000'000;
    // An interval of 0 fires whenever the event loop has nothing else to do, so the window still
    // answers between batches. Other intervals are held at 10 ms or more, and CyclesPerTick makes
    // up for shorter cycles.
    m_timer.start(divisor == 0 ? 0 : static_cast<int>(std::max<std::int64_t>(10, cycleMs / divisor)));
}

void SimulationWindow::Pause() { m_timer.stop(); }

void SimulationWindow::Reset()
{
    // Load fetches the text again, so a reset also picks up edits made since the last load.
    QString error;
    if (!Load(error))
        QMessageBox::warning(this, "Simulation", error);
}

void SimulationWindow::Tick()
{
    if (CodeChanged())
        return;
    RunCycles(CyclesPerTick());
}

// Zero cycles is a valid call: it runs nothing but still hands on waiting events and redraws. The
// loop ends early when the simulation does.
void SimulationWindow::RunCycles(int cycles)
{
    if (!m_simulator)
        return;
    for (int i = 0; i < cycles && !m_simulator->Ended(); ++i)
        m_simulator->Cycle();
    for (const seqsim::Event& e : m_simulator->Events()) {
        const std::string line = seqsim::FormatEvent(*m_simulator, e);
        m_trace.push_back(line);
        m_source.traceLine(line);
        if (e.kind == seqsim::EventKind::Fired) {
            m_flashLine = m_program->transitions[static_cast<std::size_t>(e.index)].line;
            // The count is read after the whole batch, so a firing early in a batch of 5000 still
            // flashes. With several firings the last one wins.
            m_flashUntil = static_cast<int>(m_simulator->CycleCount()) + kFlashCycles;
        }
    }
    // Without this the next call would write the same events to the trace again.
    m_simulator->ClearEvents();
    if (m_simulator->Ended())
        m_timer.stop();
    Refresh();
}

void SimulationWindow::Refresh()
{
    if (!m_simulator)
        return;
    QList<QTextEdit::ExtraSelection> marks;
    auto mark = [&](int line, const QColor& colour) {
        QTextEdit::ExtraSelection s;
        s.format.setBackground(colour);
        // Colours the line over its full width although the cursor selects no text.
        s.format.setProperty(QTextFormat::FullWidthSelection, true);
        s.cursor = QTextCursor(m_code->document()->findBlockByNumber(line - 1));
        marks.push_back(s);
    };
    for (int line : ActiveLines())
        mark(line, QColor(200, 240, 200));
    // Lines start at 1, so 0 stands for no firing yet.
    if (m_flashLine > 0 && m_simulator->CycleCount() <= m_flashUntil)
        mark(m_flashLine, QColor(255, 230, 120));
    m_code->setExtraSelections(marks);
    m_code->RefreshGutter();
    const seqsim::Machine& cells = m_simulator->Cells();
    for (int row = 0; row < m_watch->rowCount(); ++row) {
        const seqsim::Slot& slot =
            m_program->variables[static_cast<std::size_t>(m_watch->item(row, 0)->data(Qt::UserRole).toInt())];
        const seqsim::Cell c = cells.Cells()[static_cast<std::size_t>(slot.cell)];
        // A string's cell does not hold the text itself; its c.i is what the machine looks the
        // text up by.
        const std::string text = slot.type == seqsim::Type::String ? cells.Text(c.i) : std::string();
        m_watch->item(row, 2)->setText(FromUtf(seqsim::FormatValue(slot.type, c, &text)));
    }
    QString why;
    for (std::int32_t s : m_simulator->ActiveSteps())
        for (const std::string& line : seqsim::ExplainLines(*m_simulator, s))
            why += FromUtf(line) + "\n";
    // The pane is built from the bottom up: the fault goes before the explanations, and the note
    // before both.
    if (const std::optional<seqsim::Fault>& f = m_simulator->Fault())
        why = QString("fault at line %1: %2\n").arg(f->line).arg(FromUtf(f->message)) + why;
    if (!m_note.isEmpty())
        why = m_note + "\n" + why;
    m_why->setPlainText(why);
    m_clock->setText(QString("  %1, cycle %2%3")
                         .arg(FromUtf(seqsim::FormatDuration(m_simulator->Now())))
                         .arg(m_simulator->CycleCount())
                         .arg(m_simulator->Ended() ? ", ended" : ""));
}

bool SimulationWindow::ForceInput(const QString& name, const QString& value, QString& error)
{
    if (!m_simulator)
        return false;
    // The value is resolved as a stimulus line at the current simulated time would be, so typed
    // values follow the same rules as a saved test.
    const seqsim::StimulusChange change{"", m_simulator->Now(), name.toStdString(), value.toStdString()};
    seqsim::Change resolved;
    if (const std::optional<std::string> bad = seqsim::Resolve(*m_program, change, resolved)) {
        error = FromUtf(bad->substr(2));  // without the empty source's ": "
        return false;
    }
    m_simulator->Force(resolved.slot, resolved.value, resolved.text);
    // Recorded only once the value was accepted, as "TIME NAME VALUE" with the value as typed,
    // ready for SaveTest.
    m_forced.push_back(seqsim::FormatDuration(m_simulator->Now()) + " " + change.name + " " + change.value);
    return true;
}

void SimulationWindow::ForceRow(int row)
{
    if (!m_simulator)
        return;
    const seqsim::Slot& slot =
        m_program->variables[static_cast<std::size_t>(m_watch->item(row, 0)->data(Qt::UserRole).toInt())];
    // A double click on any row gets here, not just on inputs; names or values that cannot be
    // forced are otherwise left for ForceInput to refuse.
    if (slot.readOnly) {
        QMessageBox::information(this, "Simulation", FromUtf(slot.name) + " is read-only.");
        return;
    }
    bool ok = false;
    const QString value = QInputDialog::getText(this, "Force " + FromUtf(slot.name),
                                                QString("Value (%1):").arg(seqsim::TypeName(slot.type).data()),
                                                QLineEdit::Normal, m_watch->item(row, 2)->text(), &ok);
    if (!ok)
        return;
    QString error;
    // While paused, one cycle is run at once so that the effect shows; a running simulation goes
    // on with its next tick.
    if (!ForceInput(FromUtf(slot.name), value, error))
        QMessageBox::warning(this, "Simulation", error);
    else if (!m_timer.isActive())
        RunCycles(1);
}

void SimulationWindow::SaveTest()
{
    if (!m_simulator)
        return;
    QString path = QFileDialog::getSaveFileName(this, "Save the Run as a Sequence Test", QString(),
                                                "Stimulus (*.stimulus)");
    if (path.isEmpty())
        return;
    // Leaves the bare name for both files: "a.stimulus" and "a" each give a.stimulus and a.trace.
    if (path.endsWith(".stimulus"))
        path.chop(static_cast<int>(QString(".stimulus").size()));
    auto write = [this](const QString& file, const std::vector<std::string>& lines) {
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            QMessageBox::warning(this, "Simulation", file + ": " + out.errorString());
            return false;
        }
        for (const std::string& line : lines)
            out.write((line + "\n").c_str());
        return true;
    };
    std::vector<std::string> stimulus;
    // Each input and output is declared, forced or not, ahead of the forced values.
    for (const seqsim::Slot& s : m_program->variables)
        if (s.kind == seqsim::SlotKind::Tag || s.kind == seqsim::SlotKind::External)
            stimulus.push_back("tag " + s.name + " " + std::string(seqsim::TypeName(s.type)));
    stimulus.insert(stimulus.end(), m_forced.begin(), m_forced.end());
    // The trace is written only if the stimulus file could be opened, so a failure shows one
    // message instead of two.
    if (write(path + ".stimulus", stimulus))
        write(path + ".trace", m_trace);
}

}  // namespace vedra
