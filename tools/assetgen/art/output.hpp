#pragma once
// Where the art generators read their sources and write their pictures.
#include <string>

#include "art/canvas.hpp"
#include "art/text_art.hpp"
#include "generator.hpp"

// Writes the picture as game/<gamePath> (a PNG).
void SaveImage(const TAssetContext& ctx, const std::string& gamePath, const TCanvas& image);
// The .art file content/<relPath>, parsed once per run.
const TArtFile& ContentArt(const TAssetContext& ctx, const std::string& relPath);
