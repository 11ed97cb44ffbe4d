#include "foundation/screenshot.hpp"

#include <cstdio>

#include "foundation/timestamp.hpp"
#include "foundation/trace.hpp"

void SaveScreenshot(const std::shared_ptr<TPixmap>& pixels, const std::string& screen) {
    const std::string path = "data/screenshots/" + TimestampString() + "_" + screen + ".png";
    if (ImgSavePng(pixels, path, 0)) return;
    const std::string message = "Can't save screenshot " + path;
    std::fprintf(stderr, "%s\n", message.c_str());
    AddNote(message);
}
