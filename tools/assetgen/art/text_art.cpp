/*
 * Reads .art text files into a TArtFile and renders its cells and sprites as strips. TParser walks
 * the file line by line: header lines set fields, "frames" and "sprite" hand the same stream to
 * ReadBlock, which takes rows up to "end", and "cell" lines add cells made from earlier ones. All
 * steps share lineNo, so every Fail names the line being read. Letters are resolved as each row or
 * @shadow is read, so a local @colour must come before its first use. LoadArtFile runs the parser,
 * and RenderArtImage and RenderArtSprite turn the result into pictures.
 */
#include "art/text_art.hpp"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "art/palette.hpp"

namespace {

struct TParser {
    TArtFile art;
    // Local colours from @colour are looked up before the master palette, so a local letter
    // overrides a palette letter of the same character.
    std::map<char, unsigned> local;
    int lineNo = 0;

    [[noreturn]] void Fail(const std::string& what) const {
        // Messages read "path:line: what". Throwing ends the whole load, so no partly parsed art
        // is ever returned.
        throw std::runtime_error(art.source.string() + ":" + std::to_string(lineNo) + ": " + what);
    }

    unsigned Colour(char c) const {
        auto it = local.find(c);
        if (it != local.end()) return it->second;
        if (!IsPaletteLetter(c)) Fail(std::string("unknown colour letter '") + c + "'");
        return Pal(c);
    }

    // "#RRGGBB" with an optional "@alpha%".
    unsigned ParseHex(const std::string& text) const {
        // Only the six characters after '#' are read. Example: "#FF8000@50" gives r 255, g 128, b
        // 0 and alpha 50*255/100 = 127 by integer division.
        if (text.size() < 7 || text[0] != '#') Fail("colour must be #RRGGBB: " + text);
        unsigned rgb = unsigned(std::stoul(text.substr(1, 6), nullptr, 16));
        int alpha = 255;
        size_t at = text.find('@');
        if (at != std::string::npos) alpha = std::stoi(text.substr(at + 1)) * 255 / 100;
        return Rgb(int(rgb >> 16), int((rgb >> 8) & 0xFF), int(rgb & 0xFF), alpha);
    }

    // Every '|' closes a part, so "ab|cd|" gives "ab", "cd" and "", and an empty row gives one
    // empty part.
    static std::vector<std::string> Split(const std::string& row) {
        std::vector<std::string> parts;
        std::string cur;
        for (char ch : row) {
            if (ch == '|') {
                parts.push_back(cur);
                cur.clear();
            } else {
                cur += ch;
            }
        }
        parts.push_back(cur);
        return parts;
    }

    // Reads rows up to "end" into cells of equal size.
    std::vector<TCanvas> ReadBlock(std::istream& in, int wantW, int wantH) {
        std::vector<std::vector<std::string>> rows;
        std::vector<int> rowLines;  // the file line of each row, for the error messages
        std::string line;
        while (std::getline(in, line)) {
            ++lineNo;
            while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
            // Trimming first lets "end " and CRLF files still close the block. An empty line is
            // not skipped: it becomes a row with one empty cell and then fails the count or width
            // check.
            if (line == "end") break;
            if (!line.empty() && line[0] == '#') continue;
            rows.push_back(Split(line));
            rowLines.push_back(lineNo);
            // Every row must split into as many cells as the first row.
            if (rows.size() > 1 && rows.back().size() != rows.front().size()) Fail("rows hold different cell counts");
        }
        if (rows.empty()) Fail("empty block");
        size_t n = rows.front().size();
        // The cell width comes from the first segment of the first row, and every segment is
        // checked against it below.
        int h = int(rows.size()), w = int(rows.front().front().size());
        // wantW 0 (sprites) skips the size check. For frames the error points at the block's first
        // row.
        if (wantW && (w != wantW || h != wantH)) {
            lineNo = rowLines.front();
            Fail("cell is " + std::to_string(w) + "x" + std::to_string(h) + ", not " + std::to_string(wantW) + "x" +
                 std::to_string(wantH));
        }
        std::vector<TCanvas> cells(n, TCanvas(w, h));
        // The loop below moves lineNo back to each row so width and colour errors name that row.
        // Restoring it afterwards lets Parse keep counting after "end".
        int endLine = lineNo;
        for (int y = 0; y < h; ++y) {
            lineNo = rowLines[size_t(y)];
            for (size_t i = 0; i < n; ++i) {
                const std::string& seg = rows[size_t(y)][i];
                if (int(seg.size()) != w) Fail("row " + std::to_string(y) + " of cell " + std::to_string(i) + " is " +
                                               std::to_string(seg.size()) + " wide, not " + std::to_string(w));
                for (int x = 0; x < w; ++x) cells[i].Set(x, y, Colour(seg[size_t(x)]));
            }
        }
        lineNo = endLine;
        return cells;
    }

    // rest is the text after "cell", such as " 3 = copy 1". The index must equal the current cell
    // count, so with cells 0 to 2 present only cell 3 is accepted. from may name any existing
    // cell, including a derived one.
    void Derive(const std::string& rest) {
        // "N = copy M" or "N = mirror M"
        std::istringstream s(rest);
        int index = -1, from = -1;
        std::string eq, op;
        s >> index >> eq >> op >> from;
        if (!s || eq != "=" || from < 0 || from >= int(art.cells.size()) || index != int(art.cells.size()))
            Fail("bad derived cell: cell " + rest + " (cells are numbered in order)");
        if (op == "copy")
            art.cells.push_back(art.cells[size_t(from)]);
        else if (op == "mirror")
            art.cells.push_back(art.cells[size_t(from)].MirroredX());
        else
            Fail("unknown derivation " + op);
    }

    void Parse(std::istream& in) {
        std::string line;
        while (std::getline(in, line)) {
            ++lineNo;
            while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
            if (line.empty() || line[0] == '#') continue;
            std::istringstream s(line);
            std::string word;
            s >> word;
            if (word == "@image") {
                s >> art.imagePath;
            } else if (word == "@sprites") {
                s >> art.spriteFolder;
            } else if (word == "@grid") {
                s >> art.grid;
            } else if (word == "@cell") {
                char x = 0;
                // "12x12" reads 12, then the 'x' where the integer stops, then 12.
                s >> art.cellWidth >> x >> art.cellHeight;
                if (x != 'x') Fail("@cell is WxH");
            } else if (word == "@cells") {
                s >> art.cellCount;
            } else if (word == "@columns") {
                s >> art.columns;
            } else if (word == "@shadow") {
                char c = 0;
                s >> c;
                // The shadow letter is resolved here, so a local letter must be declared above
                // @shadow.
                art.shadow = Colour(c);
                art.hasShadow = true;
            } else if (word == "@colour") {
                std::string letter, hex;
                s >> letter >> hex;
                if (letter.size() != 1) Fail("a colour letter is one character");
                // Redefining a letter only affects rows read after it. Cells already read keep the
                // old colour.
                local[letter[0]] = ParseHex(hex);
            } else if (word == "frames") {
                if (!art.cellWidth) Fail("frames before @cell");
                // Each frames block appends after earlier cells, so the numbering that Derive
                // checks runs on across blocks.
                for (auto& c : ReadBlock(in, art.cellWidth, art.cellHeight)) art.cells.push_back(std::move(c));
            } else if (word == "cell") {
                std::string rest;
                std::getline(s, rest);
                Derive(rest);
            } else if (word == "sprite") {
                std::string name;
                s >> name;
                if (name.empty()) Fail("sprite needs a name");
                // Sprites take the size of their own first row. A repeated name replaces the
                // earlier frames.
                art.sprites[name] = ReadBlock(in, 0, 0);
            } else {
                Fail("unknown line: " + line);
            }
            // Header values that do not parse, such as "@grid x", fail here. Block words are left
            // out because their content comes from the file stream or is checked on its own.
            if (s.fail() && word != "frames" && word != "sprite" && word != "cell") Fail("bad value: " + line);
        }
        // These checks run after the whole file, so @cells and @image may appear anywhere. A
        // cellCount of 0 skips the count check, and a file without @image needs no cells.
        if (!art.imagePath.empty()) {
            if (art.cells.empty()) Fail("@image without frames");
            if (art.cellCount && art.cellCount != int(art.cells.size()))
                Fail(std::to_string(art.cells.size()) + " cells given, @cells says " + std::to_string(art.cellCount));
        }
        // This is checked even for a sprite library, so @grid 0 always fails.
        if (art.grid < 1) Fail("@grid must be at least 1");
    }
};

}  // namespace

const std::vector<TCanvas>& TArtFile::Sprite(const std::string& name) const {
    auto it = sprites.find(name);
    if (it == sprites.end()) throw std::runtime_error(source.string() + ": no sprite '" + name + "'");
    return it->second;
}

TArtFile LoadArtFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    TParser p;
    p.art.source = path;
    p.Parse(in);
    return std::move(p.art);
}

TCanvas RenderArtImage(const TArtFile& art) {
    std::vector<TCanvas> cells;
    for (const auto& c : art.cells) {
        TCanvas cell = c;
        // The shadow is drawn on the art-size cell before any enlarging.
        if (art.hasShadow) cell.DropShadow(1, 1, art.shadow);
        cells.push_back(art.grid > 1 ? cell.Enlarged(art.grid) : cell);
    }
    return MakeStrip(cells, art.columns);
}

TCanvas RenderArtSprite(const TArtFile& art, const std::string& name) {
    std::vector<TCanvas> frames;
    // Unlike image cells, sprite frames get no drop shadow.
    for (const auto& f : art.Sprite(name)) frames.push_back(art.grid > 1 ? f.Enlarged(art.grid) : f);
    return MakeStrip(frames);
}
