#pragma once
// Pixel art written as text (.art files in content/). A file holds a palette of local colours, named
// sprites, and optionally one output image made of cells:
//
//   # comment
//   @image media/images/common/life_marker.png   path under game/ of the picture this file makes
//   @grid 1                                       file pixels per art pixel
//   @cell 12x12                                   art size of a cell
//   @cells 2                                      cell count (checked against the frames given)
//   @columns 2                                    cells per row of the strip (default: all, up to 2048 px)
//   @shadow k                                     adds a drop shadow of that colour at +1,+1 in every cell
//   @colour ~ #000004@45                          a local colour: letter, hex, optional alpha in percent
//   frames                                        rows of one or more cells side by side, split by '|'
//   ...
//   end
//   cell 3 = copy 1 | mirror 1                    derived cells
//   sprite hog                                    a named sprite (frames split by '|'), for recipes
//   ...
//   end
//   @sprites arcades/minigames/hogger             also writes every sprite as <folder>/<name>.png
//                                                 (its frames side by side, enlarged by the grid)
//
// Letters are those of the master palette (art/palette.hpp), '.' is transparent.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "art/canvas.hpp"

struct TArtFile {
    std::filesystem::path source;
    std::string imagePath;  // empty for a sprite library
    std::string spriteFolder;  // where @sprites writes each sprite; empty: nowhere
    int grid = 1;
    int cellWidth = 0, cellHeight = 0;
    int cellCount = 0;  // 0 = as many as written
    int columns = 0;
    unsigned shadow = 0;
    bool hasShadow = false;
    std::vector<TCanvas> cells;
    std::map<std::string, std::vector<TCanvas>> sprites;

    // The frames of a sprite; throws naming the file when it is missing.
    const std::vector<TCanvas>& Sprite(const std::string& name) const;
};

TArtFile LoadArtFile(const std::filesystem::path& path);
// The output picture: the cells laid out as a strip and enlarged by the grid.
TCanvas RenderArtImage(const TArtFile& art);
// One named sprite as a picture: its frames as a strip, enlarged by the grid.
TCanvas RenderArtSprite(const TArtFile& art, const std::string& name);
