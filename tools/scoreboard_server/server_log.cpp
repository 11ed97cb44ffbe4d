#include "server_log.hpp"

#include <poll.h>
#include <unistd.h>

namespace {

// A pipe takes a write of up to this many bytes whole, without waiting, once poll says it has room.
constexpr size_t kMaxLineBytes = 1024;

size_t linesDropped = 0;

bool WriteNow(std::string text) {
    if (text.size() > kMaxLineBytes - 1) text.resize(kMaxLineBytes - 1);
    text += '\n';
    pollfd p{STDERR_FILENO, POLLOUT, 0};
    if (::poll(&p, 1, 0) != 1 || (p.revents & POLLOUT) == 0) return false;
    return ::write(STDERR_FILENO, text.data(), text.size()) == ssize_t(text.size());
}

}  // namespace

void LogLine(const std::string& line) {
    if (linesDropped > 0 && WriteNow("(" + std::to_string(linesDropped) + " log lines could not be written)")) {
        linesDropped = 0;
    }
    if (linesDropped > 0 || !WriteNow(line)) linesDropped += 1;
}
