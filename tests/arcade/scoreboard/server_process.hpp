#pragma once
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "test_support.hpp"

// The build's scoreboard server, started on a free port with its boards in the given file and
// stopped (by its process id) when the object goes.
class TServerProcess {
public:
    explicit TServerProcess(const std::string& store) {
        int out[2];
        if (::pipe(out) != 0) return;
        std::string program = BuildPath("scoreboard_server");
        std::vector<std::string> args = {program, "--port", "0", "--store", store};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid = ::fork();
        if (pid == 0) {
            // The server goes with the test, even when the test dies first.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            ::dup2(out[1], 1);
            ::execv(program.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        output = out[0];
        // It answers at once; the long wait is for a loaded machine running the sanitizer build niced.
        std::string first = ReadLine(60000);
        size_t colon = first.find("127.0.0.1:");
        if (colon != std::string::npos) port = std::atoi(first.c_str() + colon + 10);
    }
    ~TServerProcess() {
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
        if (output >= 0) ::close(output);
    }
    int Port() const { return port; }
    // The next line the server printed, waiting at most ms.
    std::string ReadLine(int ms) {
        const auto begin = std::chrono::steady_clock::now();
        std::string line;
        char c;
        for (int left = ms; left > 0; left = ms - ElapsedMs(begin)) {
            pollfd p{output, POLLIN, 0};
            if (::poll(&p, 1, left) <= 0 || ::read(output, &c, 1) != 1 || c == '\n') break;
            line += c;
        }
        return line;
    }

private:
    static int ElapsedMs(std::chrono::steady_clock::time_point begin) {
        return int(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begin).count());
    }
    pid_t pid = -1;
    int output = -1;
    int port = 0;
};
