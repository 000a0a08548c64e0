// The Windows build's benchmark: the full example strategy written into a
// 1 MiB target (sections of other programs) by the engine, in one commit,
// against the platform's WritePrivateProfileStringA called key by key, in
// the same process. Each platform call reads and rewrites the whole file.
//
//   platform_profile_bench [STRATEGY_FILE] [RUNS]
//
// Prints the median wall time of each over RUNS runs (default 5), each on a
// fresh copy of the target, and checks that both give the same values.

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/platform/remove_tree.h"
#include "core/settings/profile_session.h"
#include "core/sheet/strategy_transfer.h"

namespace fs = std::filesystem;

namespace {

class FixedHost final : public nuv::LocalHost {
 public:
  std::optional<nuv::HostIdentity> Lookup() const override { return nuv::HostIdentity{"WS-1", "10.0.0.1"}; }
};

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Put(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

struct KeyWrite {
  std::string section, key, value;
};

// The writes a transfer makes, in its order: the keys of the target it
// writes into an empty file.
std::vector<KeyWrite> WritesOf(const std::string& written) {
  std::vector<KeyWrite> writes;
  std::string section;
  std::size_t at = 0;
  while (at < written.size()) {
    std::size_t end = written.find("\r\n", at);
    if (end == std::string::npos) end = written.size();
    const std::string line = written.substr(at, end - at);
    at = end + 2;
    if (line.starts_with("[") && line.ends_with("]")) {
      section = line.substr(1, line.size() - 2);
    } else if (const std::size_t eq = line.find('='); eq != std::string::npos) {
      writes.push_back({section, line.substr(0, eq), line.substr(eq + 1)});
    }
  }
  return writes;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double MsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path strategy = argc > 1 ? fs::path(argv[1]) : fs::path(NUVCONF_EXAMPLES "/strategy.ini");
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  const fs::path dir = fs::temp_directory_path() / ("nuvconf-bench-" + std::to_string(::GetCurrentProcessId()));
  fs::create_directories(dir);
  const fs::path source = dir / "strategy.ini", target = dir / "target.ini";
  Put(source, Slurp(strategy));
  std::string large;
  for (int s = 0; large.size() < (1u << 20); ++s) {
    large += "[other" + std::to_string(s) + "]\r\n";
    for (int k = 0; k < 50; ++k) large += "key" + std::to_string(k) + "=" + std::string(40, 'v') + "\r\n";
  }
  const FixedHost host;

  // What the transfer writes, taken from a transfer into an empty file.
  {
    fs::remove(target);
    nuv::ProfileSession files(source.string(), target.string());
    if (auto error = nuv::TransferStrategy(files, host)) {
      std::fprintf(stderr, "transfer failed: %s\n", error->Message().c_str());
      return 1;
    }
  }
  const std::vector<KeyWrite> writes = WritesOf(Slurp(target));

  std::vector<double> engine_ms, platform_ms;
  std::string engine_result, platform_result;
  for (int run = 0; run < runs; ++run) {
    Put(target, large);
    auto start = std::chrono::steady_clock::now();
    {
      nuv::ProfileSession files(source.string(), target.string());
      if (auto error = nuv::TransferStrategy(files, host)) {
        std::fprintf(stderr, "transfer failed: %s\n", error->Message().c_str());
        return 1;
      }
    }
    engine_ms.push_back(MsSince(start));
    engine_result = Slurp(target);

    Put(target, large);
    const std::string target_name = target.string();
    start = std::chrono::steady_clock::now();
    for (const KeyWrite& w : writes) {
      if (!::WritePrivateProfileStringA(w.section.c_str(), w.key.c_str(), w.value.c_str(), target_name.c_str())) {
        std::fprintf(stderr, "WritePrivateProfileStringA failed for [%s] %s\n", w.section.c_str(), w.key.c_str());
        return 1;
      }
    }
    platform_ms.push_back(MsSince(start));
    platform_result = Slurp(target);
  }

  // Both must have written the same values, or the comparison means nothing.
  const fs::path engine_copy = dir / "engine.ini", platform_copy = dir / "platform.ini";
  Put(engine_copy, engine_result);
  Put(platform_copy, platform_result);
  nuv::ProfileSession read_engine(engine_copy.string(), ""), read_platform(platform_copy.string(), "");
  int differing = 0;
  for (const KeyWrite& w : writes) {
    if (read_engine.Read(w.section, w.key, "?", 1000) != read_platform.Read(w.section, w.key, "?", 1000)) ++differing;
  }
  nuv::RemoveTree(dir);

  std::printf("target: %zu bytes of other sections; the strategy: %zu keys; %d runs, medians\n", large.size(),
              writes.size(), runs);
  std::printf("engine, one commit:                     %8.1f ms\n", Median(engine_ms));
  std::printf("WritePrivateProfileStringA, key by key: %8.1f ms\n", Median(platform_ms));
  if (differing > 0) {
    std::printf("%d keys read differently from the two targets\n", differing);
    return 1;
  }
  return 0;
}
