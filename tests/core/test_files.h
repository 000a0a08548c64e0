#pragma once
// Shared helpers of the core tests: a fresh temporary folder per test, and
// writing and reading whole files as raw bytes (the settings files are GBK).

#include <gtest/gtest.h>
#include <stdlib.h>  // mkdtemp

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nuv::test {

// Writes `bytes` to `path` exactly, replacing the file.
inline void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << "cannot write " << path;
}

// The bytes of `path`; the empty text when the file is missing.
inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The text that the profile writer gives a section it creates: "[section]"
// and one "key=value" line per pair, each ended by CR LF.
inline std::string IniSection(std::string_view section,
                              const std::vector<std::pair<std::string_view, std::string_view>>& entries) {
  std::string text = "[" + std::string(section) + "]\r\n";
  for (const auto& [key, value] : entries) text += std::string(key) + "=" + std::string(value) + "\r\n";
  return text;
}

// A test fixture owning a temporary folder that is removed after the test.
class TempDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "nuvconf-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // A path inside the temporary folder.
  std::string Path(std::string_view name) const { return (dir_ / name).string(); }
  // Writes a file in the temporary folder and returns its path.
  std::string MakeFile(std::string_view name, std::string_view bytes) const {
    std::string path = Path(name);
    WriteFile(path, bytes);
    return path;
  }
  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

}  // namespace nuv::test
