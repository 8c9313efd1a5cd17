// The simulation of a SEQ block in a window of its own, over a copy of the
// block's text: the code with the active steps marked in the gutter and
// their lines highlighted and the transition that fired flashed; a Watch
// dock of the inputs, outputs and variables, where a double click forces an
// input, with what holds each active step; Run, Pause, Step, Reset and a
// speed. The trace goes to the Output Window's "Simulation" tab. Nothing is
// written to the database.
#pragma once

#include <QMainWindow>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/seqsim/Lower.h"
#include "platform/seqsim/Simulator.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QTableWidget;

namespace vedra {

class CodeView;

class SimulationWindow : public QMainWindow {
    Q_OBJECT
public:
    struct Source {
        // The block's text as its window shows it now, or nothing once the
        // window is gone.
        std::function<std::optional<std::string>()> text;
        // Changes whenever the code window's text changes.
        std::function<std::uint64_t()> revision;
        // Takes each trace line for the Output Window.
        std::function<void(const std::string&)> traceLine;
    };

    SimulationWindow(const QString& title, Source source, QWidget* parent = nullptr);
    ~SimulationWindow() override;

    // Loads the code and resets the run; false (with the compile's messages
    // in `error`) when it cannot be simulated.
    bool Load(QString& error);

    // For the tests.
    const seqsim::Simulator* Simulation() const { return m_simulator.get(); }
    std::vector<int> ActiveLines() const;
    void RunCycles(int cycles);
    bool ForceInput(const QString& name, const QString& value, QString& error);

private:
    void BuildToolbar();
    void BuildWatchDock();
    void Tick();
    void Run();
    void Pause();
    void Reset();
    void Refresh();
    void ForceRow(int row);
    void SaveTest();
    bool CodeChanged();
    int CyclesPerTick() const;
    friend class CodeView;

    Source m_source;
    std::uint64_t m_revision = 0;
    std::string m_text;
    std::unique_ptr<seqsim::Program> m_program;
    std::unique_ptr<seqsim::Simulator> m_simulator;
    std::vector<std::string> m_trace;     // every trace line of the run
    std::vector<std::string> m_forced;    // the inputs forced, as stimulus lines
    int m_flashLine = 0;
    int m_flashUntil = -1;  // the cycle until which the fired transition shows

    CodeView* m_code = nullptr;
    QTableWidget* m_watch = nullptr;
    QPlainTextEdit* m_why = nullptr;
    QComboBox* m_speed = nullptr;
    QComboBox* m_cycle = nullptr;
    QLabel* m_clock = nullptr;
    QString m_note;
    QTimer m_timer;
};

}  // namespace vedra
