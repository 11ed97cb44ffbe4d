/*
 * Plays each task in a forked child whose standard output goes to a numbered file in a scratch
 * folder, with at most `tasks.jobs` children alive at once. The parent waits for any child to end,
 * marks its job done, appends an error row when a signal ended it, and then reads and echoes the
 * finished files in task order, stopping at the first task still running. The scratch folder is
 * removed when every task is out.
 */
#include "process_pool.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

// A child process playing one task into its own file.
struct TJob {
    pid_t pid = 0;
    std::string output;
    bool done = false;
};

TJob StartJob(const TPoolTasks& tasks, size_t i, const fs::path& outputDir) {
    TJob job{0, (outputDir / (std::to_string(i) + ".txt")).string(), false};
    // Flushed before forking, or text still buffered in the parent would be printed again by the
    // child.
    std::fflush(stdout);
    job.pid = fork();
    if (job.pid < 0) throw std::runtime_error("Can't start a process");
    if (job.pid == 0) {
        int status = 0;
        if (!std::freopen(job.output.c_str(), "w", stdout)) std::_Exit(1);
        try {
            tasks.play(i);
        } catch (const std::exception& e) {
            std::printf("%s\n", tasks.errorRow(i, e.what()).c_str());
            status = 1;
        }
        // `_Exit` skips stdio's flushing, so the file is flushed by hand first.
        std::fflush(stdout);
        // The engine's globals (media, timers, the display) are left to the process's end.
        std::_Exit(status);
    }
    return job;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::vector<std::string> PlayInProcesses(const TPoolTasks& tasks) {
    char pattern[] = "/tmp/balance-rows.XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("Can't make a scratch folder");
    const fs::path outputDir = pattern;
    std::vector<TJob> jobs;
    std::vector<std::string> outputs;
    std::map<pid_t, size_t> running;
    size_t ended = 0;
    while (outputs.size() < tasks.count) {
        // Tops the pool back up to `tasks.jobs` children, starting tasks in index order.
        while (running.size() < size_t(tasks.jobs) && jobs.size() < tasks.count) {
            jobs.push_back(StartJob(tasks, jobs.size(), outputDir));
            running[jobs.back().pid] = jobs.size() - 1;
        }
        int status = 0;
        const pid_t pid = wait(&status);
        if (pid < 0) throw std::runtime_error("Lost a playing process");
        if (auto it = running.find(pid); it != running.end()) {
            TJob& job = jobs[it->second];
            job.done = true;
            // A child that exited has already written its rows or its error row; only one ended by
            // a signal leaves none, so the parent appends it.
            if (!WIFEXITED(status))
                if (FILE* out = std::fopen(job.output.c_str(), "a")) {
                    const std::string row = tasks.errorRow(it->second, "ended by signal " + std::to_string(WTERMSIG(status)));
                    std::fprintf(out, "%s\n", row.c_str());
                    std::fclose(out);
                }
            running.erase(it);
            if (tasks.ended) tasks.ended(++ended);
        }
        // Echoes only the unbroken run of finished tasks: if task 2 ends before task 0, its text
        // waits until tasks 0 and 1 are done.
        for (; outputs.size() < jobs.size() && jobs[outputs.size()].done;) {
            outputs.push_back(ReadFile(jobs[outputs.size()].output));
            std::fputs(outputs.back().c_str(), stdout);
            std::fflush(stdout);
        }
    }
    std::error_code ec;
    // Given an error code, so a leftover scratch folder never throws away the outputs.
    fs::remove_all(outputDir, ec);
    return outputs;
}
