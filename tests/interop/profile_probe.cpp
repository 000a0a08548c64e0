// A Windows program that answers profile reads and writes through the
// platform's own functions, so that the engine can be compared with them
// under Wine. Every text argument is hex-encoded bytes ("-" for empty), so
// that blanks, GBK and control bytes travel unchanged.
//
//   profile_probe acp
//   profile_probe get FILE SECTION KEY DEFAULT BUFLEN   -> "<returned count> <value>"
//   profile_probe put FILE SECTION KEY VALUE            -> "1" or "0"
//   profile_probe batch COMMANDS                        one command per line, one answer per line
//
// A get fills its buffer with 0xCC first, so that bytes the platform leaves
// unwritten show up in the answer instead of passing for a terminator.

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

bool FromHex(const std::string& hex, std::string& out) {
  out.clear();
  if (hex == "-") return true;
  if (hex.size() % 2 != 0) return false;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    char* end = nullptr;
    std::string byte = hex.substr(i, 2);
    long v = std::strtol(byte.c_str(), &end, 16);
    if (*end != '\0') return false;
    out += static_cast<char>(v);
  }
  return true;
}

std::string ToHex(const char* data, std::size_t size) {
  if (size == 0) return "-";
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (std::size_t i = 0; i < size; ++i) {
    unsigned char c = static_cast<unsigned char>(data[i]);
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// One command; returns its answer line, or an "error ..." line.
std::string Run(const std::vector<std::string>& words) {
  if (words.empty()) return "error empty command";
  const std::string& verb = words[0];
  if (verb == "acp" && words.size() == 1) return std::to_string(GetACP());
  // The texts; a get ends with its buffer length in decimal.
  const std::size_t texts = verb == "get" ? words.size() - 2 : words.size() - 1;
  std::vector<std::string> args(texts);
  for (std::size_t i = 0; i < texts; ++i) {
    if (!FromHex(words[i + 1], args[i])) return "error bad hex " + words[i + 1];
  }
  if (verb == "get" && words.size() == 6) {
    unsigned long length = std::strtoul(words[5].c_str(), nullptr, 10);
    std::vector<char> buffer(length + 16, static_cast<char>(0xCC));
    DWORD n = GetPrivateProfileStringA(args[1].c_str(), args[2].c_str(), args[3].c_str(), buffer.data(),
                                       static_cast<DWORD>(length), args[0].c_str());
    // The count the platform returned, then the bytes up to its terminator.
    std::size_t shown = 0;
    while (shown < length && buffer[shown] != '\0') ++shown;
    return std::to_string(n) + " " + ToHex(buffer.data(), shown);
  }
  if (verb == "put" && args.size() == 4) {
    BOOL ok = WritePrivateProfileStringA(args[1].c_str(), args[2].c_str(), args[3].c_str(), args[0].c_str());
    return ok ? "1" : "0";
  }
  return "error unknown command " + verb;
}

std::vector<std::string> Split(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> words(argv + 1, argv + argc);
  if (words.size() == 2 && words[0] == "batch") {
    std::ifstream in(words[1], std::ios::binary);
    if (!in) {
      std::printf("error cannot open %s\n", words[1].c_str());
      return 1;
    }
    // The in-line '\r' of a file written with CR LF is not part of a word.
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      std::printf("%s\n", Run(Split(line)).c_str());
    }
    return 0;
  }
  std::string answer = Run(words);
  std::printf("%s\n", answer.c_str());
  return answer.rfind("error", 0) == 0 ? 1 : 0;
}
