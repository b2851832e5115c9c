/*
 * Starts child programs with posix_spawnp and gathers what they leave behind, in two ways. One
 * gives the child files as its standard streams, waits for it to end, then reads the files back.
 * The other joins it to the caller through pipes, with feeding and draining on two threads at
 * once. Both send standard error to a temporary file that is read after the wait and then removed.
 */
#include "run_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char **environ;

namespace rix_test {

namespace {

// mkstemp fills in the X's in place and creates the file, so the spawn actions can open it without
// O_CREAT. With TMPDIR unset or empty, tag "err" gives /tmp/rix-err- and six more characters.
std::string temp_path(const char *tag) {
  const char *dir = std::getenv("TMPDIR");
  std::string path = std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/rix-" + tag + "-XXXXXX";
  const int fd = mkstemp(path.data());
  if (fd < 0) throw std::runtime_error("mkstemp failed");
  close(fd);
  return path;
}

std::string slurp(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

process_result run_process(const std::string &file, const std::vector<std::string> &argv,
                           const process_options &options) {
  const std::string in_path = temp_path("in");
  const std::string out_path = temp_path("out");
  const std::string err_path = temp_path("err");
  {
    // The inner scope closes the stream, and so flushes the input to the file before the child
    // opens it.
    std::ofstream in(in_path, std::ios::binary);
    in << options.input;
  }

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const std::string &stdin_from = options.stdin_path.empty() ? in_path : options.stdin_path;
  const std::string &stdout_to = options.stdout_path.empty() ? out_path : options.stdout_path;
  posix_spawn_file_actions_addopen(&actions, 0, stdin_from.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, stdout_to.c_str(), O_WRONLY | O_TRUNC, 0);
  posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_TRUNC, 0);

  // The pointers refer to argv's own strings, and the null pointer ends the list; an empty argv
  // leaves just that.
  std::vector<char *> args;
  for (const std::string &arg : argv) args.push_back(const_cast<char *>(arg.c_str()));
  args.push_back(nullptr);

  process_result result;
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, file.c_str(), &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned == 0) {
    int wait_status = 0;
    waitpid(pid, &wait_status, 0);
    // An exit with 3 gives 3; death by SIGPIPE, signal 13 on Linux, gives 141.
    if (WIFEXITED(wait_status)) result.status = WEXITSTATUS(wait_status);
    if (WIFSIGNALED(wait_status)) result.status = 128 + WTERMSIG(wait_status);
  }
  result.out = slurp(out_path);
  result.err = slurp(err_path);
  for (const std::string *path : {&in_path, &out_path, &err_path}) std::remove(path->c_str());
  // Thrown this late so that the temporary files are gone first.
  if (spawned != 0) throw std::runtime_error("cannot start " + file);
  return result;
}

namespace {

// The peak resident set of a live process, from /proc.
long peak_rss_kib(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    // Skips the six characters of the label; stol passes over the blanks and stops at the unit.
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

// Whether a live process sleeps (in Linux's /proc/PID/stat state field).
bool sleeping(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The program name stands in parentheses and may itself hold a ')' or blanks, so the last ')'
  // counts: in "42 (a) b) S 1" the state is two characters after it.
  const size_t name_end = text.rfind(')');
  return name_end != std::string::npos && name_end + 2 < text.size() && text[name_end + 2] == 'S';
}

// Waits until the child has taken everything written to its input pipe and
// sleeps, waiting for more: then its peak resident set is final.
void wait_until_idle(pid_t pid, int input) {
  // Three calm looks in a row, 20 ms apart, are needed, as a single one could catch a brief sleep
  // in mid-work; any other look starts the count again.
  for (int calm = 0; calm < 3;) {
    int queued = 0;
    ioctl(input, FIONREAD, &queued);
    calm = queued == 0 && sleeping(pid) ? calm + 1 : 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

}  // namespace

stream_result run_streaming(const std::string &file, const std::vector<std::string> &argv,
                            const std::function<void(int)> &feed, const std::function<void(int)> &drain,
                            bool measure_peak_rss) {
  // The test itself must survive writing to a pipe that the child closed.
  std::signal(SIGPIPE, SIG_IGN);
  // Close-on-exec keeps the child from holding spare pipe ends: with its own copy of in[1] it
  // would not see its input end. The dup2 copies at 0 and 1 lack the flag and survive.
  int in[2], out[2];
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  const std::string err_path = temp_path("err");

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_TRUNC, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // An ignored signal stays ignored across exec, so SIGPIPE must be reset for the child.
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

  std::vector<char *> args;
  for (const std::string &arg : argv) args.push_back(const_cast<char *>(arg.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, file.c_str(), &actions, &attributes, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  // With out[1] still open here, drain would not reach the end of the output.
  close(in[0]);
  close(out[1]);
  if (spawned != 0) {
    close(in[1]);
    close(out[0]);
    throw std::runtime_error("cannot start " + file);
  }

  stream_result result;
  // A pipe holds a limited amount, so feeding everything before draining could block both
  // processes for good.
  if (!measure_peak_rss) {
    std::thread writer([&] {
      feed(in[1]);
      close(in[1]);
    });
    drain(out[0]);
    close(out[0]);  // a writer blocked on a child blocked on its output gets free
    writer.join();
  } else {
    std::thread reader([&] {
      drain(out[0]);
      close(out[0]);
    });
    feed(in[1]);
    wait_until_idle(pid, in[1]);
    result.peak_rss_kib = peak_rss_kib(pid);
    // Closing comes before the join: the child ends at end of input, which in turn lets a drain
    // that reads to the end return.
    close(in[1]);
    reader.join();
  }

  int wait_status = 0;
  waitpid(pid, &wait_status, 0);
  if (WIFEXITED(wait_status)) result.status = WEXITSTATUS(wait_status);
  if (WIFSIGNALED(wait_status)) result.status = 128 + WTERMSIG(wait_status);
  result.err = slurp(err_path);
  std::remove(err_path.c_str());
  return result;
}

}  // namespace rix_test
