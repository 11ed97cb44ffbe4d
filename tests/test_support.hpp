#pragma once
// Shared by the suites: a temporary working directory and an open headless display.
#include <string>

// Makes a fresh temporary folder the working directory for the life of the object.
class TScopedWorkDir {
public:
    TScopedWorkDir();
    ~TScopedWorkDir();
    const std::string& Path() const { return path; }

private:
    std::string path;
    std::string previous;
};

// Opens the 800x600 window on the headless driver (once) with the virtual clock on.
void OpenTestDisplay();
// Path of a file under the source tree or the build tree.
std::string SourcePath(const std::string& relative);
std::string BuildPath(const std::string& relative);
// The render target's pixel at (x, y) as 0xAARRGGBB (0 without a display).
unsigned ReadBackPixel(int x, int y);
