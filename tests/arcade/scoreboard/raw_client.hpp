#pragma once
// Plain loopback clients of the scoreboard server, for the tests that talk to it byte by byte.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

// A socket connected to 127.0.0.1 at the port, or -1.
inline int ConnectToServer(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(uint16_t(port));
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return fd;
    if (fd >= 0) ::close(fd);
    return -1;
}

// A port of 127.0.0.1 that nothing listens on just now, or 0.
inline int FreeLoopbackPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
                       ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0;
    if (fd >= 0) ::close(fd);
    return bound ? ntohs(address.sin_port) : 0;
}

// What the socket receives until the peer closes or nothing comes for ms.
inline std::string ReceiveAll(int fd, int ms) {
    std::string reply;
    char chunk[4096];
    pollfd p{fd, POLLIN, 0};
    while (::poll(&p, 1, ms) > 0) {
        ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0) break;
        reply.append(chunk, size_t(n));
    }
    return reply;
}

// The whole reply the server gives to a raw request.
inline std::string ReplyFor(int port, const std::string& request) {
    int fd = ConnectToServer(port);
    if (fd < 0) return "";
    ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    std::string reply = ReceiveAll(fd, 3000);
    ::close(fd);
    return reply;
}

// The status line the server answers to a raw request.
inline std::string StatusLineFor(int port, const std::string& request) {
    const std::string reply = ReplyFor(port, request);
    return reply.substr(0, reply.find("\r\n"));
}

// A POST as the game sends it: the body and the two line ends that Content-length leaves out.
inline std::string Post(const std::string& path, const std::string& body) {
    return "POST " + path + " HTTP/1.0\r\nContent-length: " + std::to_string(body.size()) + "\r\n\r\n" + body + "\r\n\r\n";
}
