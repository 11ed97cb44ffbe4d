// playmini's answers to command lines it cannot carry out: each one ends before any play, with its
// exit code and a message that says what was wrong.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>

#include "test_support.hpp"

namespace {

struct TToolRun {
    int code = -1;
    std::string output;
};

TToolRun RunPlaymini(const std::string& arguments) {
    TToolRun run;
    FILE* pipe = popen((BuildPath("playmini") + " " + arguments + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
    const int status = pclose(pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(PlayminiCommandLine, WhatItCannotDoIsAnErrorBeforeThePlay) {
    TScopedWorkDir work;
    const struct {
        std::string arguments;
        int code;
        std::string says;
    } cases[] = {
        {"hogger --headless --frames 0", 2, "--frames takes a number of frames from 1 to 100000000"},
        {"hogger --headless --seed -1", 2, "--seed takes a number from 0 to 4294967295"},
        {"hogger --headless --level 5", 2, "usage: playmini FOLDER"},
        {"hogger --headless --input " + work.Path(), 1, "Can't read input script " + work.Path()},
        {"hogger --headless --frames 1 --shot " + work.Path() + "/missing/last.png", 1,
         "Can't write the screenshot " + work.Path() + "/missing/last.png: there is no folder"},
    };
    for (const auto& c : cases) {
        const TToolRun run = RunPlaymini(c.arguments);
        EXPECT_EQ(run.code, c.code) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.arguments << "\n" << run.output;
    }
}

}  // namespace
