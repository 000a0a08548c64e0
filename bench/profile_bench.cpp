// What one operation costs on a large settings file: one read, one commit of
// a batch of writes, and the same writes committed one by one.
//
// The files live in a folder under the working directory (or under
// NUVCONF_BENCH_DIR), so that the commits' flushes reach a real disk.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/settings/profile_session.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kFileSize = 1 << 20;
constexpr int kKeysPerSection = 50;
constexpr int kWrites = 100;

// About 1 MiB of profile text: sections of keys with 40-byte values, CR LF lines.
std::string LargeProfile(int& sections) {
  std::string text;
  sections = 0;
  while (text.size() < kFileSize) {
    text += "[section" + std::to_string(sections) + "]\r\n";
    for (int k = 0; k < kKeysPerSection; ++k) {
      text += "key" + std::to_string(k) + "=" + std::string(40, static_cast<char>('a' + k % 26)) + "\r\n";
    }
    ++sections;
  }
  return text;
}

// A fresh folder holding the large file; removed when the program ends.
class BenchFiles {
 public:
  BenchFiles() {
    const char* base = std::getenv("NUVCONF_BENCH_DIR");
    std::string pattern = (fs::path(base ? base : ".") / "nuvconf-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    dir_ = pattern;
    original_ = LargeProfile(sections_);
  }
  ~BenchFiles() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // The large file, as first made.
  std::string Reset(const char* name) const {
    const std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << original_;
    return path;
  }
  int sections() const { return sections_; }

 private:
  fs::path dir_;
  std::string original_;
  int sections_ = 0;
};

const BenchFiles& Files() {
  static const BenchFiles files;
  return files;
}

// The section and key of write number `i`, spread over the whole file.
std::string SectionOf(int i) { return "section" + std::to_string(i * Files().sections() / kWrites); }
std::string KeyOf(int i) { return "key" + std::to_string(i % kKeysPerSection); }

void BM_ReadOneKeyOf1MiB(benchmark::State& state) {
  const std::string path = Files().Reset("read.ini");
  const std::string last_section = "section" + std::to_string(Files().sections() - 1);
  for (auto _ : state) {
    nuv::ProfileSession files(path, "");
    benchmark::DoNotOptimize(files.Read(last_section, "key49"));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(fs::file_size(path)));
}
BENCHMARK(BM_ReadOneKeyOf1MiB)->Unit(benchmark::kMillisecond);

void BM_CommitBatchOf100WritesTo1MiB(benchmark::State& state) {
  const std::string path = Files().Reset("batch.ini");
  int round = 0;
  for (auto _ : state) {
    ++round;  // other values each round, so that every commit rewrites the file
    nuv::ProfileSession files("", path);
    for (int i = 0; i < kWrites; ++i) files.WriteInt(SectionOf(i), KeyOf(i), round * 1000 + i);
    if (files.Commit()) state.SkipWithError("commit failed");
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kWrites);
}
BENCHMARK(BM_CommitBatchOf100WritesTo1MiB)->Unit(benchmark::kMillisecond);

void BM_Commit100SingleWritesTo1MiB(benchmark::State& state) {
  const std::string path = Files().Reset("single.ini");
  int round = 0;
  for (auto _ : state) {
    ++round;
    for (int i = 0; i < kWrites; ++i) {
      nuv::ProfileSession files("", path);
      files.WriteInt(SectionOf(i), KeyOf(i), round * 1000 + i);
      if (files.Commit()) state.SkipWithError("commit failed");
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kWrites);
}
BENCHMARK(BM_Commit100SingleWritesTo1MiB)->Unit(benchmark::kMillisecond);

// A source of a million tiny sections read as a transfer reads it, 80 keys:
// each read must find its section without passing every header.
void BM_Read80KeysFromAMillionSections(benchmark::State& state) {
  constexpr int kSections = 1000000;
  static const std::string path = [] {
    std::string text;
    for (int i = 0; i < kSections; ++i) text += "[h" + std::to_string(i) + "]\r\nk=1\r\n";
    const std::string file = Files().Reset("many.ini");
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    return file;
  }();
  for (auto _ : state) {
    nuv::ProfileSession files(path, "");
    for (int i = 0; i < 80; ++i) benchmark::DoNotOptimize(files.Read("h" + std::to_string(i * (kSections / 80)), "k"));
  }
}
BENCHMARK(BM_Read80KeysFromAMillionSections)->Unit(benchmark::kMillisecond);

}  // namespace
