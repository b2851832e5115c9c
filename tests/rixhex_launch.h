// How the tests start rixhex: directly, or through the emulator that runs
// the build's programs.
#ifndef RIX_TESTS_RIXHEX_LAUNCH_H
#define RIX_TESTS_RIXHEX_LAUNCH_H

#include <string>
#include <utility>
#include <vector>

#include "rixhex_command.h"

namespace rix_test {

inline bool rixhex_emulated() { return !rixhex_emulator().empty(); }

// The file to start and its argument list, for rixhex under the given name
// (nullptr: with no argument list at all) with args after it.
inline std::pair<std::string, std::vector<std::string>> rixhex_command(const char *name,
                                                                     const std::vector<std::string> &args) {
  std::vector<std::string> argv = rixhex_emulator();
  if (argv.empty()) {
    if (name != nullptr) argv.push_back(name);
    argv.insert(argv.end(), args.begin(), args.end());
    return {rixhex_program, argv};
  }
  // The emulator hands the program the name given after -0.
  argv.insert(argv.end(), {"-0", name != nullptr ? name : "", rixhex_program});
  argv.insert(argv.end(), args.begin(), args.end());
  return {argv.front(), argv};
}

}  // namespace rix_test

#endif
