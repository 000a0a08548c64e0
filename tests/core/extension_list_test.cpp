#include "core/pages/protection/extension_list.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <stdexcept>

#include "test_files.h"

namespace nuv {
namespace {

using Items = std::vector<std::string>;

constexpr std::string_view kListA = ".COM.DOC.DOT.XLS.XLT.BIN.OVL.PIF.DLL.NWS#";
constexpr std::string_view kListB = ".DOT.XLS.XLT.BIN.OVL.OCX.PIF.SCR.DLL.HTM.HTML.ASP.HTA.HIT#";

TEST(ExtListFormatTest, ParseSplitsAtEveryDotAndHash) {
  const struct {
    std::string_view stored;
    Items items;
  } cases[] = {
      {".COM.DOC#", {".COM", ".DOC"}},
      {"#", {}},
      {"", {}},
      {".COM.DOC", {".COM"}},      // no closing "#": the last one is lost
      {"COM.DOC#", {".DOC"}},      // text before the first delimiter belongs to no item
      {".C#.DOC#", {".C", "#", ".DOC"}},
      {".#", {"."}},
      {".\xB2\xA1\xB6\xBE.EXE#", {".\xB2\xA1\xB6\xBE", ".EXE"}},  // GBK 病毒
  };
  for (const auto& c : cases) EXPECT_EQ(ParseExtList(c.stored), c.items) << c.stored;
}

TEST(ExtListFormatTest, FormatRunsItemsTogetherWithClosingHash) {
  EXPECT_EQ(FormatExtList({}), "#");
  EXPECT_EQ(FormatExtList({".COM", ".DOC"}), ".COM.DOC#");
  EXPECT_EQ(FormatExtList({"."}), ".#");
  EXPECT_EQ(FormatExtList(ParseExtList(kListB)), kListB);
}

class ExtensionListTest : public test::TempDirTest {
 protected:
  // A list of `variant` loaded from a source file holding `stored` under its key.
  ExtensionList Loaded(int variant, std::string_view stored) {
    std::string body = "[fileextended]\r\n" + std::string(GetExtListVariant(variant).key) + "=" +
                       std::string(stored) + "\r\n";
    ProfileSession files(MakeFile("source.ini", body), Path("target.ini"));
    ExtensionList list(variant);
    list.Load(files);
    return list;
  }
};

// Add over every variant: nullopt means refused, otherwise the appended item.
struct AddCase {
  const char* typed;
  std::string_view stored_before;
  std::array<std::optional<std::string>, 4> appended;  // by variant 0..3
};

TEST_F(ExtensionListTest, AddCleansTheTextAndRefusesWhatCannotBeStored) {
  using std::nullopt;
  const std::string htm = ".HTM";
  const AddCase cases[] = {
      {"htm", "#", {htm, htm, htm, htm}},
      {".htm", "#", {htm, htm, htm, htm}},
      {"com.", "#", {".COM", ".COM", ".COM", ".COM"}},
      {"a.b", "#", {".AB", ".AB", ".AB", ".AB"}},
      // A second dot survives the first-dot rule and would split on loading.
      {".tar.gz", "#", {".TARGZ", nullopt, nullopt, nullopt}},
      {".a.b", "#", {".AB", nullopt, nullopt, nullopt}},
      {"..com", "#", {".COM", nullopt, nullopt, nullopt}},
      // "#" ends an item when stored.
      {"c#", "#", {nullopt, nullopt, nullopt, nullopt}},
      {"#", "#", {nullopt, nullopt, nullopt, nullopt}},
      // An item that begins with the cleaned text refuses it, letter case ignored.
      {"doc", ".COM.DOCX#", {nullopt, nullopt, nullopt, nullopt}},
      {"docx", ".DOC#", {".DOCX", ".DOCX", ".DOCX", ".DOCX"}},
      {"Doc", ".com.doc#", {nullopt, nullopt, nullopt, nullopt}},
      // The empty text gives "." and every ordinary item begins with it.
      {"", "#", {".", ".", ".", "."}},
      {"", ".COM#", {nullopt, nullopt, nullopt, nullopt}},
      // Only a to z change; a two-byte character whose second byte is "a" stays.
      {"x\x81\x61" "1-", "#", {".X\x81\x61" "1-", ".X\x81\x61" "1-", ".X\x81\x61" "1-", ".X\x81\x61" "1-"}},
  };
  for (const auto& c : cases) {
    for (int variant = 0; variant < kExtListVariantCount; ++variant) {
      SCOPED_TRACE(std::string("typed \"") + c.typed + "\" into " + std::string(c.stored_before) + ", variant " +
                   std::to_string(variant));
      ExtensionList list = Loaded(variant, c.stored_before);
      Items expected = ParseExtList(c.stored_before);
      const auto& want = c.appended[static_cast<std::size_t>(variant)];
      EXPECT_EQ(list.Add(c.typed), want ? ExtensionList::AddResult::kAdded : ExtensionList::AddResult::kRefused);
      if (want) expected.push_back(*want);
      EXPECT_EQ(list.items(), expected);
    }
  }
}

TEST_F(ExtensionListTest, EveryAddedItemLoadsBackAsItself) {
  // The refusals exist so that a saved list loads back unchanged.
  for (int variant = 0; variant < kExtListVariantCount; ++variant) {
    ExtensionList list(variant);
    for (const char* typed : {"htm", ".tar.gz", "c#", "a.b.c", "", "x\x81\x61", "..", "#.", "exe"}) list.Add(typed);
    std::string stored = Written("", [&](ProfileSession& files) { list.Save(files); });
    ExtensionList reloaded(variant);
    ProfileSession back(Path("target.ini"), Path("unused.ini"));
    reloaded.Load(back);
    EXPECT_EQ(reloaded.items(), list.items()) << "variant " << variant << ": " << stored;
  }
}

TEST_F(ExtensionListTest, AddRefusesAnItemThatWouldCutTheStoredList) {
  // 99 items of ".E" and 8 characters, 10 bytes each: 990 bytes, 991 stored with "#".
  Items full;
  for (int i = 0; i < 99; ++i) full.push_back(".E" + std::to_string(10000000 + i));
  ExtensionList list = Loaded(0, FormatExtList(full));
  ASSERT_EQ(list.items(), full);
  // 991 + 8 = 999 bytes still load back whole; one byte more would lose the closing "#".
  EXPECT_EQ(list.Add("ABCDEFG"), ExtensionList::AddResult::kAdded);
  EXPECT_EQ(FormatExtList(list.items()).size(), kExtListBuffer - 1);
  EXPECT_EQ(list.Add("X"), ExtensionList::AddResult::kTooLong);
  EXPECT_EQ(list.items().size(), 100u) << "a refusal keeps the list";
  ExtensionList reloaded = Loaded(0, FormatExtList(list.items()));
  EXPECT_EQ(reloaded.items(), list.items());
}

TEST_F(ExtensionListTest, LoadKeepsEveryExtensionUpToTheBuffer) {
  // 25 extensions: more than the 20 delimiters the old loader kept.
  Items many;
  for (int i = 0; i < 25; ++i) many.push_back(".E" + std::to_string(i));
  EXPECT_EQ(Loaded(1, FormatExtList(many)).items(), many);

  // 250 items of five characters: the read keeps 999 characters, so the
  // closing "#" is lost and with it the last item read (the 200th, ".E299", cut to ".E29").
  Items long_list;
  for (int i = 0; i < 250; ++i) long_list.push_back(".E" + std::to_string(100 + i));
  Items expected(long_list.begin(), long_list.begin() + 199);
  EXPECT_EQ(Loaded(0, FormatExtList(long_list)).items(), expected);

  ProfileSession missing(Path("missing.ini"), Path("target.ini"));
  ExtensionList empty(2);
  empty.Load(missing);
  EXPECT_TRUE(empty.items().empty());
}

TEST_F(ExtensionListTest, SaveWritesTheVariantKeyWithDefaultsAndEmptyList) {
  const std::string_view expected[] = {kListA, kListB, kListA, kListA};
  for (int variant = 0; variant < kExtListVariantCount; ++variant) {
    SCOPED_TRACE(variant);
    ExtensionList list = Loaded(variant, ".OLD#");
    list.RestoreDefault();
    const std::string key = "fileextend" + std::to_string(variant);
    EXPECT_EQ(Written("", [&](ProfileSession& files) { list.Save(files); }),
              test::IniSection("fileextended", {{key, expected[variant]}}));
    while (list.Delete(0)) {
    }
    EXPECT_EQ(Written("", [&](ProfileSession& files) { list.Save(files); }),
              test::IniSection("fileextended", {{key, "#"}}));
  }
  EXPECT_THROW(ExtensionList(4), std::out_of_range);
  EXPECT_THROW(GetExtListVariant(-1), std::out_of_range);
}

TEST_F(ExtensionListTest, DeleteRemovesOneItemAtTheFirstSelection) {
  ExtensionList list = Loaded(0, ".COM.DOC.EXE#");
  EXPECT_FALSE(list.Delete(-1));
  EXPECT_FALSE(list.Delete(3));
  EXPECT_TRUE(list.Delete(1));
  EXPECT_EQ(list.items(), (Items{".COM", ".EXE"}));
  EXPECT_TRUE(list.Delete(1));
  EXPECT_TRUE(list.Delete(0));
  EXPECT_FALSE(list.Delete(0));
}

TEST_F(ExtensionListTest, TransferCopiesTheStoredTextUnchanged) {
  const std::string long_text(1200, 'A');
  const struct {
    const char* name;
    std::string source;
    std::string target;
  } cases[] = {
      {"as stored, odd forms included", "[fileextended]\r\nfileextend1=COM.C#.DOC\r\n",
       test::IniSection("fileextended", {{"fileextend1", "COM.C#.DOC"}})},
      {"absent key: empty text", "[fileextended]\r\nfileextend2=.COM#\r\n",
       test::IniSection("fileextended", {{"fileextend1", ""}})},
      {"cut to 999 characters", "[fileextended]\r\nfileextend1=" + long_text + "\r\n",
       test::IniSection("fileextended", {{"fileextend1", std::string_view(long_text).substr(0, 999)}})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Written(c.source, [](ProfileSession& files) { CopyExtList(files, "fileextend1"); }), c.target);
  }
}

}  // namespace
}  // namespace nuv
