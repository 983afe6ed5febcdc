#pragma once
// Runs the real program as a child process of a test.
#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <string>
#include <vector>

extern char** environ;

inline std::string ProgramPath() {
    return std::string(NIMBRELLE_RUNTIME_DIR) + "/nimbrelle";
}

// Starts the program with the arguments in the current environment; -1 on failure.
inline pid_t StartProgram(const std::vector<std::string>& arguments) {
    std::vector<std::string> all{ProgramPath()};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    return pid;
}

// The exit code, or -1 when the process still runs after the timeout (it is then killed), or
// 128 + signal. Handles this process's messages while waiting.
inline int WaitForProgram(pid_t pid, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            if (WIFEXITED(status)) return WEXITSTATUS(status);
            if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
            return -2;
        }
        if (timer.elapsed() > timeoutMs) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        usleep(10000);
    }
}

// Runs the program to its end.
inline int RunProgram(const std::vector<std::string>& arguments, int timeoutMs = 30000) {
    const pid_t pid = StartProgram(arguments);
    return pid < 0 ? -3 : WaitForProgram(pid, timeoutMs);
}
