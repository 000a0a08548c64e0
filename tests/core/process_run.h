#pragma once
// Runs the executable as the suite runs it, as a separate process, with the
// environment less any display, and optionally as an unprivileged user, under
// a file-size limit or stopped by a signal after a while.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

namespace nuv::test {

struct ProcessRun {
  int status = -1;    // the exit status; -1 when the process did not exit by itself
  int signal = 0;     // the signal that ended it, if one did
  bool timed_out = false;
  std::string err;
};

struct RunOptions {
  bool as_nobody = false;     // through setpriv, as user and group 65534
  long long size_limit = -1;  // RLIMIT_FSIZE in bytes, when not negative
  int timeout_ms = 30000;     // then SIGKILL: a hang fails the test instead of stopping it
  int stop_after_ms = -1;     // sends `stop_signal` this long after the start, when not negative
  int stop_signal = SIGKILL;
};

inline bool HaveSetpriv() { return ::access("/usr/bin/setpriv", X_OK) == 0 || ::access("/bin/setpriv", X_OK) == 0; }

inline ProcessRun RunNuvconf(const std::vector<std::string>& args, const RunOptions& options = {}) {
  int pipe_fds[2];
  if (::pipe2(pipe_fds, O_CLOEXEC) != 0) return {};
  pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(pipe_fds[1], STDERR_FILENO);
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    ::unsetenv("QT_QPA_PLATFORM");
    if (options.size_limit >= 0) {
      const rlimit limit{static_cast<rlim_t>(options.size_limit), static_cast<rlim_t>(options.size_limit)};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(126);
    }
    std::vector<std::string> argv_text;
    if (options.as_nobody) argv_text = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    argv_text.push_back(NUVCONF_EXE);
    argv_text.insert(argv_text.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argv_text) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(pipe_fds[1]);
  ProcessRun run;
  const auto start = std::chrono::steady_clock::now();
  auto elapsed_ms = [&] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  };
  ::fcntl(pipe_fds[0], F_SETFL, O_NONBLOCK);
  bool stopped = false;
  int wstatus = 0;
  while (true) {
    char buf[4096];
    ssize_t n;
    while ((n = ::read(pipe_fds[0], buf, sizeof buf)) > 0) run.err.append(buf, static_cast<std::size_t>(n));
    if (::waitpid(pid, &wstatus, WNOHANG) == pid) break;
    if (!stopped && options.stop_after_ms >= 0 && elapsed_ms() >= options.stop_after_ms) {
      ::kill(pid, options.stop_signal);
      stopped = true;
    }
    if (elapsed_ms() >= options.timeout_ms) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &wstatus, 0);
      run.timed_out = true;
      break;
    }
    pollfd readable{pipe_fds[0], POLLIN, 0};
    ::poll(&readable, 1, 5);
  }
  char buf[4096];
  ssize_t n;
  while ((n = ::read(pipe_fds[0], buf, sizeof buf)) > 0) run.err.append(buf, static_cast<std::size_t>(n));
  ::close(pipe_fds[0]);
  if (WIFEXITED(wstatus)) run.status = WEXITSTATUS(wstatus);
  if (WIFSIGNALED(wstatus)) run.signal = WTERMSIG(wstatus);
  return run;
}

}  // namespace nuv::test
