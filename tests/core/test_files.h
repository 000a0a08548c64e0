#pragma once
// Shared helpers of the core tests: a fresh temporary folder per test,
// writing and reading whole files as raw bytes (the settings files are GBK),
// and committing a session to read back what it wrote.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/platform/remove_tree.h"
#include "core/settings/profile_session.h"

namespace nuv::test {

// Writes `bytes` to `path` exactly, replacing the file.
inline void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << "cannot write " << path;
}

// Every name in a folder, sorted, so that a left-over temporary file shows.
inline std::vector<std::string> FolderNames(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The bytes of `path`; the empty text when the file is missing.
inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A UTF-16LE file with its byte-order mark, from UTF-16 text.
inline std::string Utf16File(std::u16string_view text) {
  std::string bytes = "\xFF\xFE";
  for (char16_t unit : text) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

// Commits `files`, expecting no error, and returns the target's bytes.
inline std::string Committed(ProfileSession& files) {
  const std::optional<FileError> error = files.Commit();
  EXPECT_FALSE(error) << error->Message();
  return ReadFile(files.target_path());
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
    // A new folder of an unused name, on every system (there is no mkdtemp on Windows).
    std::random_device random;
    for (int attempt = 0; attempt < 100 && dir_.empty(); ++attempt) {
      const auto candidate = std::filesystem::temp_directory_path() / ("nuvconf-test-" + std::to_string(random()));
      if (std::filesystem::create_directory(candidate)) dir_ = candidate;
    }
    ASSERT_FALSE(dir_.empty()) << "no new temporary folder";
  }
  void TearDown() override { RemoveTree(dir_); }

  // A path inside the temporary folder.
  std::string Path(std::string_view name) const { return (dir_ / name).string(); }
  // Writes a file in the temporary folder and returns its path.
  std::string MakeFile(std::string_view name, std::string_view bytes) const {
    std::string path = Path(name);
    WriteFile(path, bytes);
    return path;
  }
  const std::filesystem::path& dir() const { return dir_; }

  // Runs `op` on a session from "source.ini" holding `source` (nullopt: no
  // source file) into "target.ini", which holds `target` beforehand (none
  // when empty); commits and returns the target's bytes.
  template <class Op>
  std::string Written(std::optional<std::string_view> source, Op op, std::string_view target = "") const {
    std::filesystem::remove(Path("target.ini"));
    if (!target.empty()) MakeFile("target.ini", target);
    ProfileSession files(source ? MakeFile("source.ini", *source) : Path("missing.ini"), Path("target.ini"));
    op(files);
    return Committed(files);
  }

 private:
  std::filesystem::path dir_;
};

}  // namespace nuv::test
