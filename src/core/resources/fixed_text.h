#pragma once
// Text held in place rather than pointed at. A table of such texts is
// constant data exactly as it stands in the program file; a table of
// pointers must be fixed up at every start of the program, in pages that the
// start first copies, before a silent transfer can do anything.

#include <array>
#include <cstddef>
#include <cstdlib>
#include <string_view>

namespace nuv {

template <std::size_t Capacity>
class FixedText {
  static_assert(Capacity < 256, "the size is kept in one byte");

 public:
  constexpr FixedText() = default;
  constexpr FixedText(std::string_view text) : size_(static_cast<unsigned char>(text.size())) {  // NOLINT: holds it
    if (text.size() > Capacity) std::abort();  // in a constant table: a compile error
    for (std::size_t i = 0; i < text.size(); ++i) text_[i] = text[i];
  }
  template <std::size_t N>
  constexpr FixedText(const char (&text)[N]) : FixedText(std::string_view(text, N - 1)) {}  // NOLINT: a literal

  constexpr const char* data() const { return text_.data(); }
  constexpr std::size_t size() const { return size_; }
  constexpr bool empty() const { return size_ == 0; }
  constexpr std::string_view view() const { return {text_.data(), size_}; }
  constexpr operator std::string_view() const { return view(); }  // NOLINT: reads as the text it holds

  friend constexpr bool operator==(const FixedText& a, std::string_view b) { return a.view() == b; }
  // Printed as its text by any stream that prints a string_view.
  template <class Stream>
    requires requires(Stream& out, std::string_view text) { out << text; }
  friend Stream& operator<<(Stream& out, const FixedText& text) {
    out << text.view();
    return out;
  }

 private:
  std::array<char, Capacity> text_{};
  unsigned char size_ = 0;
};

}  // namespace nuv
