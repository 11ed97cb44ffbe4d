#pragma once
// F12 pictures: saved under data/screenshots/, named by the time and the screen they show.
#include <memory>
#include <string>

#include "platform/image.hpp"

// Saves the pixels as data/screenshots/<time stamp>_<screen>.png; when that name is taken (a second
// picture in the same second) "-2", "-3", ... go before ".png", so no picture replaces another. A picture that cannot be saved is
// said on the standard error stream and noted for the error report; the game plays on.
void SaveScreenshot(const std::shared_ptr<TPixmap>& pixels, const std::string& screen);
// True for a name SaveScreenshot gives: 14 digits, "_", the screen (letters, digits, "_"), perhaps
// "-" and a number, ".png".
bool IsScreenshotName(const std::string& name);
