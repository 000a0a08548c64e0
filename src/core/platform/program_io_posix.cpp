#include "core/platform/program_io.h"

#include <cstdio>
#include <ostream>
#include <streambuf>

namespace nuv {
namespace {

// Passes a stream's text to a C stdio file, which the run's end flushes.
class StdioBuffer final : public std::streambuf {
 public:
  explicit StdioBuffer(std::FILE* file) : file_(file) {}

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    return std::fputc(traits_type::to_char_type(c), file_) == EOF ? traits_type::eof() : c;
  }
  std::streamsize xsputn(const char* text, std::streamsize count) override {
    return static_cast<std::streamsize>(std::fwrite(text, 1, static_cast<std::size_t>(count), file_));
  }
  int sync() override { return std::fflush(file_) == 0 ? 0 : -1; }

 private:
  std::FILE* file_;
};

std::ostream& StreamOver(std::FILE* file) {
  // Never destroyed: messages may still be written while statics go away.
  return *new std::ostream(new StdioBuffer(file));
}

}  // namespace

std::vector<std::string> ProgramArguments(int argc, char** argv, NamesFile) {
  return std::vector<std::string>(argv, argv + argc);
}

std::ostream& StandardOutput() {
  static std::ostream& stream = StreamOver(stdout);
  return stream;
}

std::ostream& StandardError() {
  static std::ostream& stream = StreamOver(stderr);
  return stream;
}

bool DesktopAlwaysThere() { return false; }

}  // namespace nuv
