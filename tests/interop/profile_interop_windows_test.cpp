// The engine against the platform's own profile functions in the Windows
// build: GetPrivateProfileStringA and WritePrivateProfileStringA called in
// this process, with the ANSI code page 936, over the table of
// interop_cases.h. Under Wine the table's Wine differences hold as they are
// spelled out there; on Windows itself a get that ends inside a double-byte
// character ends at the last whole one.

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/settings/profile_session.h"
#include "core/test_files.h"
#include "interop/interop_cases.h"

namespace fs = std::filesystem;

namespace nuv {
namespace {

using interop::Cases;
using interop::InteropCase;
using interop::kWriteBackBuffer;
using interop::Read;
using interop::Write;

// Wine marks itself with an export of ntdll that Windows lacks.
bool UnderWine() {
  HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
  return ntdll && ::GetProcAddress(ntdll, "wine_get_version");
}

struct PlatformRead {
  long count = -1;
  std::string value;
};

// The buffer is filled with 0xCC first, so that bytes the platform leaves
// unwritten show up instead of passing for a terminator.
PlatformRead PlatformGet(const fs::path& file, const Read& r) {
  std::vector<char> buffer(r.buffer + 16, static_cast<char>(0xCC));
  const DWORD n = ::GetPrivateProfileStringA(r.section.c_str(), r.key.c_str(), r.default_value.c_str(), buffer.data(),
                                             static_cast<DWORD>(r.buffer), file.string().c_str());
  std::size_t shown = 0;
  while (shown < r.buffer && buffer[shown] != '\0') ++shown;
  return {static_cast<long>(n), std::string(buffer.data(), shown)};
}

bool PlatformPut(const fs::path& file, const Write& w) {
  return ::WritePrivateProfileStringA(w.section.c_str(), w.key.c_str(), w.value.c_str(), file.string().c_str());
}

std::string EngineRead(const fs::path& file, const Read& r) {
  ProfileSession files(file.string(), "");
  return files.Read(r.section, r.key, r.default_value, r.buffer);
}

class ProfileInteropWindowsTest : public test::TempDirTest {
 protected:
  // The platform's answer against the engine's, with the difference Wine has.
  static void ExpectAlike(const std::string& where, const Read& r, const std::string& engine,
                          const PlatformRead& platform) {
    if (r.wine_unwritten_byte && UnderWine()) {
      EXPECT_EQ(platform.value, engine + "\xCC") << where << ": the platform";
      EXPECT_EQ(platform.count, static_cast<long>(engine.size()) + 1) << where;
    } else {
      EXPECT_EQ(platform.value, engine) << where << ": the platform and the engine differ";
      EXPECT_EQ(platform.count, static_cast<long>(platform.value.size())) << where;
    }
  }
};

TEST_F(ProfileInteropWindowsTest, EngineAndPlatformReadAndWriteAlike) {
  ASSERT_EQ(::GetACP(), 936u) << "the ANSI code page is not 936: under Wine, is the zh_CN.UTF-8 locale generated?";
  int number = 0;
  for (const InteropCase& c : Cases()) {
    const std::string stem = "case" + std::to_string(++number);
    const fs::path original = dir() / (stem + ".ini");
    const fs::path by_engine = dir() / (stem + "-engine.ini");
    const fs::path by_platform = dir() / (stem + "-platform.ini");
    if (c.file) {
      for (const fs::path& file : {original, by_engine, by_platform}) test::WriteFile(file, *c.file);
    }
    auto where = [&](const char* file_kind, const Read& r) {
      return std::string(c.name) + ", " + file_kind + ", [" + r.section + "] " + r.key + " with a buffer of " +
             std::to_string(r.buffer);
    };

    // The case file as it stands.
    for (const Read& r : c.reads) {
      const std::string engine = EngineRead(original, r);
      EXPECT_EQ(engine, r.expected) << where("case file", r) << ": the engine";
      ExpectAlike(where("case file", r), r, engine, PlatformGet(original, r));
    }

    // Every key of the case, written or not.
    std::vector<Read> keys;
    for (const Write& w : c.writes) keys.push_back({w.section, w.key, w.value, kWriteBackBuffer});
    for (const Read& r : c.reads) keys.push_back({r.section, r.key, "", r.buffer, r.default_value, r.wine_unwritten_byte});

    // The engine writes, the platform reads back.
    ProfileSession session("", by_engine.string());
    for (const Write& w : c.writes) session.Write(w.section, w.key, w.value);
    auto error = session.Commit();
    ASSERT_FALSE(error) << c.name << ": " << error->Message();
    for (std::size_t i = 0; i < keys.size(); ++i) {
      const std::string engine = EngineRead(by_engine, keys[i]);
      // A later write of the same key makes an earlier expectation moot.
      bool written_last = i < c.writes.size();
      for (std::size_t j = i + 1; j < c.writes.size(); ++j) {
        if (c.writes[j].section == c.writes[i].section && c.writes[j].key == c.writes[i].key) written_last = false;
      }
      if (written_last) {
        EXPECT_EQ(engine, keys[i].expected) << where("file the engine wrote", keys[i]) << ": the engine";
      }
      ExpectAlike(where("file the engine wrote", keys[i]), keys[i], engine, PlatformGet(by_engine, keys[i]));
    }

    // The platform writes, the engine reads.
    for (const Write& w : c.writes) EXPECT_TRUE(PlatformPut(by_platform, w)) << c.name << ": the platform's write failed";
    for (const Read& r : keys) {
      ExpectAlike(where("file the platform wrote", r), r, EngineRead(by_platform, r), PlatformGet(by_platform, r));
    }

    // Both keep a UTF-16LE file UTF-16LE.
    if (c.file && c.file->starts_with("\xFF\xFE")) {
      EXPECT_TRUE(test::ReadFile(by_engine).starts_with("\xFF\xFE")) << c.name;
      EXPECT_TRUE(test::ReadFile(by_platform).starts_with("\xFF\xFE")) << c.name;
    }
  }
}

}  // namespace
}  // namespace nuv
