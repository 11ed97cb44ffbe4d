#pragma once
// The table's tasks played each in a process of its own (the engine's globals belong to one play),
// up to a number at once. Each task prints its rows to its standard output; they come out in task
// order, each task's as soon as those before it are out.
#include <functional>
#include <string>
#include <vector>

struct TPoolTasks {
    size_t count = 0;
    int jobs = 1;
    // Plays task i in the child process and prints its rows.
    std::function<void(size_t)> play;
    // The row of task i that failed with the message (an exception's, or the signal that ended it).
    std::function<std::string(size_t, const std::string&)> errorRow;
    // Told after each task that ended, with the number ended so far (in any order).
    std::function<void(size_t)> ended;
};

// Plays the tasks, prints their output in order and returns it, a task's text each.
std::vector<std::string> PlayInProcesses(const TPoolTasks& tasks);
