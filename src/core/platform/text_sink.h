#pragma once
// Where printed text goes: the program's standard output or error, or a
// string. Not std::ostream: linking the standard streams makes every run
// start their locale machinery, which costs a short silent transfer more than
// the rest of its run does.

#include <cstdio>
#include <string>
#include <string_view>

namespace nuv {

class TextSink {
 public:
  virtual void Write(std::string_view text) = 0;

 protected:
  TextSink() = default;
  TextSink(const TextSink&) = default;
  TextSink& operator=(const TextSink&) = default;
  ~TextSink() = default;
};

inline TextSink& operator<<(TextSink& out, std::string_view text) {
  out.Write(text);
  return out;
}

// Keeps what is written, for a caller that wants the text itself.
class StringSink final : public TextSink {
 public:
  void Write(std::string_view text) override { text_ += text; }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// A C stdio file, which the run's end flushes.
class FileSink final : public TextSink {
 public:
  explicit FileSink(std::FILE* file) : file_(file) {}
  void Write(std::string_view text) override { std::fwrite(text.data(), 1, text.size(), file_); }

 private:
  std::FILE* file_;
};

}  // namespace nuv
