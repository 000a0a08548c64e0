// The silent transfer of the example strategy into a 1 MiB target, against a
// plain copy of the same bytes (read, write a temporary file, flush, rename):
// the transfer should cost about one read of each file and one write.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/sheet/strategy_transfer.h"

namespace fs = std::filesystem;

namespace {

class FixedHost final : public nuv::LocalHost {
 public:
  std::optional<nuv::HostIdentity> Lookup() const override { return nuv::HostIdentity{"WS-1", "10.0.0.1"}; }
};

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A folder with the example strategy and a 1 MiB target made of other sections.
struct TransferFiles {
  TransferFiles() {
    const char* base = std::getenv("NUVCONF_BENCH_DIR");
    std::string pattern = (fs::path(base ? base : ".") / "nuvconf-transfer-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    dir = pattern;
    source = (dir / "strategy.ini").string();
    target = (dir / "target.ini").string();
    std::ofstream(source, std::ios::binary) << Slurp(NUVCONF_EXAMPLES "/strategy.ini");
    for (int s = 0; large.size() < (1u << 20); ++s) {
      large += "[other" + std::to_string(s) + "]\r\n";
      for (int k = 0; k < 50; ++k) large += "key" + std::to_string(k) + "=" + std::string(40, 'v') + "\r\n";
    }
  }
  ~TransferFiles() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  void ResetTarget() const { std::ofstream(target, std::ios::binary | std::ios::trunc) << large; }

  fs::path dir;
  std::string source, target, large;
};

const TransferFiles& Files() {
  static const TransferFiles files;
  return files;
}

void BM_SilentTransferInto1MiB(benchmark::State& state) {
  const TransferFiles& f = Files();
  const FixedHost host;
  for (auto _ : state) {
    state.PauseTiming();
    f.ResetTarget();
    state.ResumeTiming();
    nuv::ProfileSession files(f.source, f.target);
    if (nuv::TransferStrategy(files, host)) state.SkipWithError("transfer failed");
  }
}
BENCHMARK(BM_SilentTransferInto1MiB)->Unit(benchmark::kMillisecond);

// The floor: the same target bytes read and replaced durably, nothing parsed.
void BM_PlainCopyOf1MiB(benchmark::State& state) {
  const TransferFiles& f = Files();
  f.ResetTarget();
  const std::string temp = f.target + ".tmp";
  for (auto _ : state) {
    std::string bytes = Slurp(f.target);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) || ::fsync(fd) != 0) {
      state.SkipWithError("copy failed");
    }
    ::close(fd);
    std::rename(temp.c_str(), f.target.c_str());
  }
}
BENCHMARK(BM_PlainCopyOf1MiB)->Unit(benchmark::kMillisecond);

}  // namespace
