// The session on real files: a batch holding a refused write leaves the
// target byte for byte as it was, and a committed batch leaves exactly the
// bytes that the document model gives for the same writes.
//
// Input: the target file, then optionally the separator below and a write script.
#include <fuzzer/FuzzedDataProvider.h>
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "core/settings/gbk.h"
#include "core/settings/profile_document.h"
#include "core/settings/profile_session.h"
#include "fuzz_check.h"

namespace {

constexpr std::string_view kScriptMark = "\n#writes#\n";

// Kept to the very end (never destroyed), so that the exit handler can remove it.
const std::string& Folder() {
  static const std::string* folder = [] {
    // TMPDIR may name a memory file system, where the flushes cost nothing.
    auto* pattern = new std::string((std::filesystem::temp_directory_path() / "nuvconf-fuzz-XXXXXX").string());
    CHECK(::mkdtemp(pattern->data()) != nullptr);
    std::atexit([] { std::filesystem::remove_all(Folder()); });
    return pattern;
  }();
  return *folder;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string PickName(FuzzedDataProvider& in) {
  static const char* const kNames[] = {"s", "S", " s ", "k", "K", "\xD6\xD0", "\x81]", "\xD6", "a=b", "x\ny", ""};
  if (in.ConsumeBool()) return kNames[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kNames) - 1)];
  return in.ConsumeRandomLengthString(12);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t mark = input.find(kScriptMark);
  const std::string before(input.substr(0, mark));
  const std::string_view script = mark == std::string_view::npos ? "" : input.substr(mark + kScriptMark.size());

  const std::string target = Folder() + "/target.ini";
  {
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(before.data(), static_cast<std::streamsize>(before.size()));
    CHECK(out.good());
  }
  auto model = nuv::ProfileDocument::Parse(before);
  FuzzedDataProvider in(reinterpret_cast<const std::uint8_t*>(script.data()), script.size());
  nuv::ProfileSession session(Folder() + "/source.ini", target);
  bool refused = false, unwritable = !model;
  bool changed = false;
  const int count = in.ConsumeIntegralInRange(1, 6);
  for (int i = 0; i < count; ++i) {
    const std::string section = PickName(in), key = PickName(in), value = in.ConsumeRandomLengthString(30);
    session.Write(section, key, value);
    if (nuv::ProfileDocument::CheckWrite(section, key, value)) {
      refused = true;
    } else if (model) {
      if (model->IsUtf16() &&
          (!nuv::gbk::ToUtf8(section) || !nuv::gbk::ToUtf8(key) || !nuv::gbk::ToUtf8(value))) {
        unwritable = true;
      } else {
        changed |= model->Set(section, key, value);
      }
    }
  }
  const auto error = session.Commit();
  const std::string after = ReadFile(target);
  if (refused || unwritable) {
    CHECK(error.has_value());
    CHECK(after == before);
  } else {
    CHECK(!error.has_value());
    CHECK(after == (changed ? model->Serialize() : before));
  }
  return 0;
}
