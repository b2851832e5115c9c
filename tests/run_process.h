// Runs a program as a child process with a given standard input and
// captures its standard output, standard error and exit status.
#ifndef RIX_TESTS_RUN_PROCESS_H
#define RIX_TESTS_RUN_PROCESS_H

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

// file is run as execvp would find it; argv[0] is the name it is given; an empty
// argv starts it with no arguments at all.
process_result run_process(const std::string &file, const std::vector<std::string> &argv,
                           const process_options &options);

}  // namespace rix_test

#endif
