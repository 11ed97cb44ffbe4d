#include "board_store.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "arcade/scoreboard/board_reply.hpp"
#include "foundation/number_text.hpp"

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool WriteAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

}  // namespace

std::string DecodeFormText(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            out += char(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

TBoardStore::TBoardStore(std::string path) : path(std::move(path)) {
    std::ifstream in(this->path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string board, initials, score, secs;
        if (!(fields >> board >> initials >> score >> secs)) continue;
        boards[DecodeFormText(board)].push_back({DecodeFormText(initials), RtStringToInt(score), RtStringToInt(secs)});
    }
}

bool TBoardStore::Add(const std::string& board, const TBoardEntry& entry) {
    boards[board].push_back(entry);
    if (Save()) return true;
    boards[board].pop_back();
    if (boards[board].empty()) boards.erase(board);
    return false;
}

std::vector<TBoardEntry> TBoardStore::Best(const std::string& board, size_t count) const {
    auto found = boards.find(board);
    if (found == boards.end()) return {};
    std::vector<TBoardEntry> best = found->second;
    std::stable_sort(best.begin(), best.end(), [](const TBoardEntry& a, const TBoardEntry& b) { return a.score > b.score; });
    if (best.size() > count) best.resize(count);
    return best;
}

bool TBoardStore::Save() const {
    std::string text;
    for (const auto& [board, entries] : boards) {
        for (const TBoardEntry& e : entries) {
            text += PercentEncodeSegment(board) + " " + PercentEncodeSegment(e.initials) + " " + std::to_string(e.score) +
                    " " + std::to_string(e.timeLeftSecs) + "\n";
        }
    }
    std::string temporary = path + ".tmp-XXXXXX";
    int fd = ::mkstemp(temporary.data());
    if (fd < 0) return false;
    bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    if (written && std::rename(temporary.c_str(), path.c_str()) == 0) return true;
    std::remove(temporary.c_str());
    return false;
}
