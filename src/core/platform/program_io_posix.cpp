#include "core/platform/program_io.h"

#include <cstdio>

namespace nuv {
namespace {

// A C stdio file, which the run's end flushes.
class StdioOut final : public TextSink {
 public:
  explicit StdioOut(std::FILE* file) : file_(file) {}
  void Write(std::string_view text) override { std::fwrite(text.data(), 1, text.size(), file_); }

 private:
  std::FILE* file_;
};

}  // namespace

std::vector<std::string> ProgramArguments(int argc, char** argv, NamesFile) {
  return std::vector<std::string>(argv, argv + argc);
}

TextSink& StandardOutput() {
  static StdioOut out(stdout);
  return out;
}

TextSink& StandardError() {
  static StdioOut err(stderr);
  return err;
}

bool DesktopAlwaysThere() { return false; }

}  // namespace nuv
