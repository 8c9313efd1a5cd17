// The simulation of a script session: `simulate start|step N|set NAME
// VALUE|watch|why STEP|stop` run the active editor's SEQ block in the
// simulator, as the desktop host's simulation window does.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/seqsim/Lower.h"
#include "platform/seqsim/Simulator.h"

class CQuillDoc;

namespace cli {

class ScriptSimulation {
public:
    // Runs one `simulate` line (its words after "simulate"); `doc` is the
    // active editor's document, or null. Throws ScriptError.
    void Run(const std::vector<std::string>& words, const CQuillDoc* doc, std::ostream& out);

private:
    void Start(const CQuillDoc* doc, const std::vector<std::string>& words, std::ostream& out);
    void Step(const std::vector<std::string>& words, std::ostream& out);
    void Set(const std::vector<std::string>& words, std::ostream& out);
    void PrintWatch(std::ostream& out);
    void PrintWhy(const std::vector<std::string>& words, std::ostream& out);
    // The trace lines since the last print.
    void PrintEvents(std::ostream& out);
    seqsim::Simulator& Running();

    std::unique_ptr<seqsim::Program> m_program;
    std::unique_ptr<seqsim::Simulator> m_simulator;
};

}  // namespace cli
