// The process entry: the executable's folder becomes the working directory, then the game starts.
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "arcade/startup/program.hpp"
#include "foundation/error_report.hpp"
#include "platform/system.hpp"

int main() {
    if (!SetWorkingDirectoryToExecutable()) {
        std::fprintf(stderr, "Cannot find the folder of the program.\n");
        return 1;
    }
    try {
        ProgramEntry();
    } catch (const std::exception& e) {
        // An error during start-up, before the game body's guard: the exit hook's page carries it.
        NoteEndingError(e.what());
        std::fprintf(stderr, "%s\n", e.what());
        std::exit(-1);
    } catch (...) {
        NoteEndingError("Unknown exception");
        std::fprintf(stderr, "Unknown exception\n");
        std::exit(-1);
    }
    return 0;
}
