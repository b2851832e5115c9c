// Runs a program as a child process with a given standard input and
// captures its standard output, standard error and exit status.
#ifndef RIX_TESTS_RUN_PROCESS_H
#define RIX_TESTS_RUN_PROCESS_H

#include <functional>
#include <string>
#include <vector>

namespace rix_test {

struct process_result {
  int status = -1;  // the exit status, or 128 + the signal that ended it
  std::string out;
  std::string err;
};

struct process_options {
  std::string input;               // written to a file that becomes standard input
  std::string stdin_path;          // if set, standard input is opened from here instead
  std::string stdout_path;         // if set, standard output goes here and out stays empty
};

struct stream_result {
  int status = -1;
  long peak_rss_kib = -1;  // the child's peak resident set, when measured
  std::string err;
};

// Runs file with standard input and output on pipes: feed(fd) writes the
// input; drain(fd) reads the output until it returns (closing the pipe
// early if it stops before the end). SIGPIPE has its default action in the
// child. Standard input is closed once feed returns; with measure_peak_rss,
// only once the child has read all of it and sleeps waiting for more, when
// its peak resident set (VmHWM) is read.
stream_result run_streaming(const std::string &file, const std::vector<std::string> &argv,
                            const std::function<void(int)> &feed, const std::function<void(int)> &drain,
                            bool measure_peak_rss = false);

// file is run as execvp would find it; argv[0] is the name it is given; an empty
// argv starts it with no arguments at all.
process_result run_process(const std::string &file, const std::vector<std::string> &argv,
                           const process_options &options);

}  // namespace rix_test

#endif
