/*
 * Tests SystemSettings, the page whose keys live in [proppage3]. LoadSettings or ReadSettings fill
 * its fields from a session's source, and SaveSettings writes them to the target, whose text
 * test::Committed returns. The loaded fields are written back as seven keys in a fixed order. The
 * language key is stored reversed from the button index, through DecodeLanguageChoice and
 * EncodeLanguageChoice. ChooseLogFolder changes only the folder path. Each case uses a fresh
 * target in the temporary folder, and a missing source stands for "nothing stored".
 */
#include "core/pages/general/system_settings.h"

#include <gtest/gtest.h>

#include <optional>

#include "test_files.h"

namespace nuv {
namespace {

// GBK: D:\日志\乗 — the last character's second byte is 0x5C, a backslash.
constexpr std::string_view kGbkFolder = "D:\\\xC8\xD5\xD6\xBE\\\x81\x5C";

class SystemSettingsTest : public test::TempDirTest {
 protected:
  // A session reading `source` (nullopt: no source file) into a fresh target.
  ProfileSession Session(std::optional<std::string_view> source) {
    // nullopt points the session at a path that is never created, so loading sees no source file
    // at all.
    std::string path = source ? MakeFile("source.ini", *source) : Path("missing.ini");
    return ProfileSession(path, Path("target.ini"));
  }
};

struct LoadCase {
  const char* name;
  std::optional<std::string> source;
  std::string target;  // after LoadSettings and SaveSettings
  std::string filename;
  int english;
};

TEST_F(SystemSettingsTest, LoadThenSaveWritesTheSevenKeysInOrder) {
  // In "every key, other order", "512KB" loads as 512, " 2" as 2 and "abc" as 0, and stored
  // m_english=1 becomes index 0. Output follows the fixed order whatever the source order. A
  // missing file or a foreign section gives zeros and index 1, because an absent m_english decodes
  // like "".
  const LoadCase cases[] = {
      {"missing file", std::nullopt,
       test::IniSection("proppage3", {{"m_checkaddright", "0"}, {"m_path", ""}, {"m_checkreport", "0"},
                                      {"m_editlong", "0"}, {"m_checkvoice", "0"}, {"m_checkstartsystem", "0"},
                                      {"m_english", "0"}}),
       "", 1},
      {"every key, other order",
       "[proppage3]\r\nm_english=1\r\nm_filename=NUV.LOG\r\nm_checkstartsystem=abc\r\nm_checkvoice= 2\r\n"
       "m_editlong=512KB\r\nm_checkreport=1\r\nm_path=" + std::string(kGbkFolder) + "\r\nm_checkaddright=1\r\n",
       test::IniSection("proppage3", {{"m_checkaddright", "1"}, {"m_path", kGbkFolder}, {"m_checkreport", "1"},
                                      {"m_editlong", "512"}, {"m_checkvoice", "2"}, {"m_checkstartsystem", "0"},
                                      {"m_english", "1"}}),
       "NUV.LOG", 0},
      {"other section only", "[proppage5]\r\nm_path=x\r\n",
       test::IniSection("proppage3", {{"m_checkaddright", "0"}, {"m_path", ""}, {"m_checkreport", "0"},
                                      {"m_editlong", "0"}, {"m_checkvoice", "0"}, {"m_checkstartsystem", "0"},
                                      {"m_english", "0"}}),
       "", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case writes to target.ini, so the previous case's file is removed first.
    std::filesystem::remove(Path("target.ini"));
    SystemSettings page;
    auto files = Session(c.source ? std::optional<std::string_view>(*c.source) : std::nullopt);
    page.LoadSettings(files);
    EXPECT_EQ(page.fields.m_filename, c.filename);
    EXPECT_EQ(page.fields.m_english, c.english);
    page.SaveSettings(files);
    EXPECT_EQ(test::Committed(files), c.target);
  }
}

// A value with a nonzero leading number ("1", "7", "-3", " 2") decodes to index 0. Zero, empty or
// non-numeric text decodes to 1. Encoding is defined only for indexes 0 and 1.
TEST(SystemLanguageTest, StoredValueIsTheReverseOfTheButtonIndex) {
  const struct {
    std::string_view stored;
    int index;
  } reads[] = {{"1", 0}, {"7", 0}, {"-3", 0}, {" 2", 0}, {"0", 1}, {"", 1}, {"abc", 1}, {"00", 1}};
  for (const auto& r : reads) EXPECT_EQ(DecodeLanguageChoice(r.stored), r.index) << '"' << r.stored << '"';

  EXPECT_EQ(EncodeLanguageChoice(0), "1");
  EXPECT_EQ(EncodeLanguageChoice(1), "0");
  EXPECT_EQ(EncodeLanguageChoice(-1), std::nullopt);
  EXPECT_EQ(EncodeLanguageChoice(2), std::nullopt);
}

TEST_F(SystemSettingsTest, NoEditionChosenLeavesTheStoredKeyAlone) {
  MakeFile("target.ini", "[proppage3]\r\nm_english=1\r\n");
  SystemSettings page;
  // An index of -1 means no edition chosen. The target's existing m_english=1 then stays where it
  // was, and the other six keys are added after it.
  page.fields.m_english = -1;
  auto files = Session(std::nullopt);
  page.SaveSettings(files);
  EXPECT_EQ(test::Committed(files),
            "[proppage3]\r\nm_english=1\r\nm_checkaddright=0\r\nm_path=\r\nm_checkreport=0\r\nm_editlong=0\r\n"
            "m_checkvoice=0\r\nm_checkstartsystem=0\r\n");
}

// LoadSettings fills m_filename, but ReadSettings does not, while both parse the other keys:
// stored m_english=0 reads as index 1.
TEST_F(SystemSettingsTest, FileNameIsLoadedButNeitherReadNorWritten) {
  const std::string source = "[proppage3]\r\nm_filename=NUV.LOG\r\nm_english=0\r\nm_editlong=64\r\n";
  SystemSettings loaded, read;
  auto load_files = Session(source);
  loaded.LoadSettings(load_files);
  auto read_files = Session(source);
  read.ReadSettings(read_files);

  EXPECT_EQ(loaded.fields.m_filename, "NUV.LOG");
  EXPECT_EQ(read.fields.m_filename, "");
  EXPECT_EQ(read.fields.m_editlong, 64);
  EXPECT_EQ(read.fields.m_english, 1);

  // The silent transfer: the log name never reaches the target.
  read.SaveSettings(read_files);
  EXPECT_EQ(test::Committed(read_files).find("m_filename"), std::string::npos);
}

// An empty choice returns false and changes nothing. A non-empty one replaces m_path byte for
// byte, even a GBK path with a 0x5C trail byte, and leaves other fields alone.
TEST(SystemFolderTest, ChosenFolderReplacesOnlyThePath) {
  SystemSettings page;
  page.fields.m_checkaddright = 1;
  page.fields.m_path = "C:\\old";
  EXPECT_FALSE(page.ChooseLogFolder(""));
  EXPECT_EQ(page.fields.m_path, "C:\\old");
  EXPECT_TRUE(page.ChooseLogFolder(kGbkFolder));
  EXPECT_EQ(page.fields.m_path, kGbkFolder);
  EXPECT_EQ(page.fields.m_checkaddright, 1);
}

}  // namespace
}  // namespace nuv
