#pragma once
// The development receiver (tools/devserver) on a free loopback port, started by the test
// that needs it and stopped (by its own process id) when the test ends.
#include "engine/core/Json.h"
#include "engine/platform/HttpClient.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace servicestest {

class DevServer {
public:
  // `mode` is ok, fail, hang, refuse or trickle; `tls` names a certificate and its key.
  explicit DevServer(const std::string& out, const std::string& mode = "ok",
                     const std::vector<std::string>& extra = {}) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGTERM);  // never outlives a test that crashed
      dup2(pipeFds[1], STDOUT_FILENO);
      close(pipeFds[0]);
      close(pipeFds[1]);
      std::vector<std::string> args = {"python3", HS_CONTENT_DIR "/../tools/devserver/devserver.py", "--port", "0",
                                       "--out", out, "--mode", mode, "--trickle-delay", "0.05"};
      args.insert(args.end(), extra.begin(), extra.end());
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execvp("python3", argv.data());
      _exit(127);
    }
    close(pipeFds[1]);
    FILE* in = fdopen(pipeFds[0], "r");
    char line[128] = {};
    if (in && std::fgets(line, sizeof line, in)) {
      const std::string text = line;  // "listening on 127.0.0.1:PORT"
      port_ = std::stoi(text.substr(text.rfind(':') + 1));
    }
    if (in) std::fclose(in);
    out_ = out;
  }
  ~DevServer() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  DevServer(const DevServer&) = delete;
  DevServer& operator=(const DevServer&) = delete;

  int port() const { return port_; }
  std::string url(const char* scheme = "http") const {
    return std::string(scheme) + "://127.0.0.1:" + std::to_string(port_) + "/";
  }
  // Every stored line, oldest first.
  std::vector<engine::Json> Received() const {
    std::vector<engine::Json> lines;
    std::ifstream in(out_);
    std::string line;
    while (std::getline(in, line))
      if (auto json = engine::ParseJson(line)) lines.push_back(*json);
    return lines;
  }

  // What the receiver counted: "received" (distinct sessions) and "duplicates" (dropped).
  engine::Json Stats() const {
    engine::HttpClient client;
    engine::HttpClient::Request request;
    request.url = url() + "stats";
    const uint64_t id = client.Start(std::move(request));
    client.WaitAll(5);
    const auto result = client.Take(id);
    auto json = engine::ParseJson(result.body);
    return json ? *json : engine::Json();
  }

private:
  pid_t pid_ = -1;
  int port_ = 0;
  std::string out_;
};

// A port on loopback that nothing listens on (taken from the system, then let go).
inline int ClosedPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  close(fd);
  return ntohs(addr.sin_port);
}

}  // namespace servicestest
