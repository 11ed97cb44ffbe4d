#pragma once
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "raw_client.hpp"
#include "test_support.hpp"

// How the server is started besides its options, for the tests of what it is given to run with.
struct TServerLaunch {
    // Its standard streams (of 0, 1 and 2) that are closed. Without its standard output it is told a
    // free port and found by connecting to it.
    std::vector<int> closedStreams;
    // Its limit of open files (0 keeps the test's), and how many of them it inherits already open.
    rlim_t fileLimit = 0;
    int inheritedFiles = 0;
};

// The build's scoreboard server, started on a free port with its boards in the given file (and any
// further options) and stopped (by its process id) when the object goes. Its address line is read
// from its standard output; its log stays in a pipe of its own, read only when a test asks for it.
class TServerProcess {
public:
    explicit TServerProcess(const std::string& store, const std::vector<std::string>& options = {},
                            const TServerLaunch& launch = {}) {
        int out[2], log[2];
        if (::pipe2(out, O_CLOEXEC) != 0) return;
        if (::pipe2(log, O_CLOEXEC) != 0) {
            ::close(out[0]);
            ::close(out[1]);
            return;
        }
        std::string program = BuildPath("scoreboard_server");
        std::vector<std::string> args = {program, "--port", "0", "--store", store};
        const std::vector<int>& closed = launch.closedStreams;
        auto closes = [&closed](int fd) { return std::find(closed.begin(), closed.end(), fd) != closed.end(); };
        const int chosenPort = closes(1) ? FreeLoopbackPort() : 0;
        if (closes(1)) args.insert(args.end(), {"--port", std::to_string(chosenPort)});
        args.insert(args.end(), options.begin(), options.end());
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid = ::fork();
        if (pid == 0) {
            // The server goes with the test, even when the test dies first.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            for (int i = 0; i < launch.inheritedFiles; ++i) ::open("/dev/null", O_RDONLY);
            ::dup2(out[1], 1);
            ::dup2(log[1], 2);
            for (int fd : launch.closedStreams) ::close(fd);
            rlimit files{};
            ::getrlimit(RLIMIT_NOFILE, &files);
            files.rlim_cur = launch.fileLimit > 0 ? launch.fileLimit : files.rlim_cur;
            ::setrlimit(RLIMIT_NOFILE, &files);
            ::execv(program.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        ::close(log[1]);
        output = out[0];
        logs = log[0];
        // It answers at once; the long waits are for a loaded machine running the sanitizer build niced.
        if (closes(1)) {
            port = WaitForListener(chosenPort, 60000);
            return;
        }
        std::string first = ReadLineOf(output, 60000);
        size_t colon = first.find("127.0.0.1:");
        if (colon != std::string::npos) port = std::atoi(first.c_str() + colon + 10);
    }
    ~TServerProcess() {
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
        CloseOutput();
        CloseLog();
    }
    int Port() const { return port; }
    pid_t Pid() const { return pid; }
    // The next line of the server's log, waiting at most ms.
    std::string ReadLine(int ms) { return ReadLineOf(logs, ms); }
    // The exit code once the server has ended by itself (waiting at most ms), or -1.
    int ExitCode(int ms) {
        for (int waited = 0; pid > 0 && waited <= ms; waited += 10) {
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            ::usleep(10000);
        }
        return -1;
    }
    // The reading ends of its address line and its log, for the tests of readers that go away.
    void CloseOutput() {
        if (output >= 0) ::close(output);
        output = -1;
    }
    void CloseLog() {
        if (logs >= 0) ::close(logs);
        logs = -1;
    }
    int LogPipe() const { return logs; }

private:
    // The port once a connection to it is taken, or 0.
    static int WaitForListener(int port, int ms) {
        for (int waited = 0; port > 0 && waited <= ms; waited += 10) {
            const int fd = ConnectToServer(port);
            if (fd >= 0) {
                ::close(fd);
                return port;
            }
            ::usleep(10000);
        }
        return 0;
    }
    static std::string ReadLineOf(int fd, int ms) {
        const auto begin = std::chrono::steady_clock::now();
        std::string line;
        char c;
        for (int left = ms; left > 0 && fd >= 0; left = ms - ElapsedMs(begin)) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, left) <= 0 || ::read(fd, &c, 1) != 1 || c == '\n') break;
            line += c;
        }
        return line;
    }
    static int ElapsedMs(std::chrono::steady_clock::time_point begin) {
        return int(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begin).count());
    }
    pid_t pid = -1;
    int output = -1;
    int logs = -1;
    int port = 0;
};
