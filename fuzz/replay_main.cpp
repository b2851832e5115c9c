// Runs a fuzz target over files and directories of inputs, for builds
// without libFuzzer: the seed corpus then runs in the ordinary test suite.
#include <dirent.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// The linked fuzz target defines this. run_file ignores its result, so a target shows a finding
// only by ending the process; the failures counted here are inputs that could not be opened.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace {

int run_file(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", path.c_str());
    return 1;
  }
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size());
  return 0;
}

int run_path(const std::string &path, int *count) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) {
    std::fprintf(stderr, "no such input: %s\n", path.c_str());
    return 1;
  }
  if (!S_ISDIR(info.st_mode)) {
    // Counted before the read, so a file that can't be opened is both an input and a failure.
    ++*count;
    return run_file(path);
  }
  DIR *dir = opendir(path.c_str());
  if (dir == nullptr) return 1;
  int failures = 0;
  while (const dirent *entry = readdir(dir)) {
    const std::string name = entry->d_name;
    // Following "." or ".." would recurse without end.
    if (name != "." && name != "..") failures += run_path(path + "/" + name, count);
  }
  closedir(dir);
  return failures;
}

}  // namespace

int main(int argc, char **argv) {
  int failures = 0, count = 0;
  for (int i = 1; i < argc; ++i) failures += run_path(argv[i], &count);
  std::printf("%d inputs replayed\n", count);
  // Running no input at all is a failure too, so an empty corpus directory can't pass. The
  // comparison also yields just 0 or 1: a raw count of 256 would be cut to exit status 0.
  return failures != 0 || count == 0;
}
