// An editor run in a process of its own for the load tests: it reports what it
// did as lines through a pipe, which the test reads once the process ends.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace quill::document::test {

struct EditorProcess {
    std::string oid;
    pid_t pid = 0;
    int results = -1;  // read end of the pipe that carries the editor's lines
};

// Forks a process that runs `body(oid, out)` with the pipe's write end; the
// body ends the process itself.
template <typename Body>
EditorProcess StartEditorProcess(const std::string& oid, Body&& body)
{
    int results[2];
    if (pipe(results) != 0)
        throw std::runtime_error("pipe");
    const pid_t pid = fork();
    if (pid == 0) {
        close(results[0]);
        std::forward<Body>(body)(oid, results[1]);
    }
    close(results[1]);
    return {oid, pid, results[0]};
}

// Writes one line of the editor's report.
inline void ReportLine(int out, const std::string& line)
{
    (void)!write(out, (line + "\n").c_str(), line.size() + 1);
}

// Every line the editor wrote, once it has ended.
inline std::vector<std::string> ReportedLines(EditorProcess& editor)
{
    std::string all;
    char buffer[4096];
    for (ssize_t n; (n = read(editor.results, buffer, sizeof buffer)) > 0;)
        all.append(buffer, static_cast<std::size_t>(n));
    close(editor.results);
    waitpid(editor.pid, nullptr, 0);
    std::vector<std::string> lines;
    for (std::size_t at = 0, next; (next = all.find('\n', at)) != std::string::npos; at = next + 1)
        lines.push_back(all.substr(at, next - at));
    return lines;
}

}  // namespace quill::document::test
