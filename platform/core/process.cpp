/*
 * Starts child processes in two ways. RunAndWait spawns through posix_spawnp and reaps the child
 * itself. StartDetached forks twice, so the program runs on in its own session and leaves no
 * zombie. Both search PATH and pass this process's environment, and ShellOpenFile sends xdg-open
 * through one or the other.
 */
#include "platform/core/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform {

namespace {

pid_t Spawn(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp searches PATH; argv[0] is the program name itself, and 0 stands for no process.
    const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    return rc == 0 ? pid : 0;
}

}  // namespace

bool StartDetached(const std::string& program, const std::vector<std::string>& arguments) {
    // Double fork: the grandchild is adopted by init, so it outlives us and leaves no zombie.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int pipefd[2];
    // The pipe is close-on-exec, so a successful exec in the grandchild closes its write end
    // without writing anything.
    if (pipe2(pipefd, O_CLOEXEC) != 0) return false;
    const pid_t child = fork();
    if (child < 0) {
        close(pipefd[0]);
        close(pipefd[1]);
        return false;
    }
    if (child == 0) {
        setsid();
        if (fork() == 0) {
            execvp(argv[0], argv.data());
            const char failed = 1;  // exec failed: tell the parent before exiting
            (void)!write(pipefd[1], &failed, 1);
        }
        _exit(0);
    }
    // The parent's own write end must close, or the read below would wait on it forever.
    close(pipefd[1]);
    int status = 0;
    // Only the intermediate child is reaped here; it exits right after forking.
    waitpid(child, &status, 0);
    char failed = 0;
    const bool execFailed = read(pipefd[0], &failed, 1) == 1;  // EOF when exec succeeded
    close(pipefd[0]);
    return !execFailed;
}

int RunAndWait(const std::string& program, const std::vector<std::string>& arguments) {
    const pid_t pid = Spawn(program, arguments);
    if (pid <= 0) return -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
    }
    // A child killed by a signal gives -1, the same as one that never started.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool ShellOpenFile(const std::string& target, bool wait) {
    if (target.empty()) return false;
    if (wait) return RunAndWait("xdg-open", {target}) == 0;
    return StartDetached("xdg-open", {target});
}

}  // namespace platform
