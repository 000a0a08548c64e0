// CExtListDlg in its four variants: the list loads from the source, Add,
// Delete and Default edit it, OK alone writes it to the target.
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <array>

#include "core/resources/ext_list_dlg.h"
#include "ui/app/page_factory.h"
#include "ui/pages/protection/ext_list_dlg.h"
#include "ui_test_support.h"

namespace nuv::test {
namespace {

namespace r = res::ext_list_dlg;

using Items = std::vector<std::string>;

// Facts for each variant: the key it reads and writes in the fileextended section, the window
// caption, the label above the list, and the OK and Cancel button numbers. Variants 0 and 1 use
// the scan buttons, 2 and 3 the share ones.
struct VariantFacts {
  const char* key;
  const char* caption;
  const char* label;
  int ok, cancel;
};
// Indexed by variant number 0 to 3, the same number that the constructor and the opener take.
constexpr std::array<VariantFacts, 4> kVariants = {{
    {"fileextend0", "扫描文件配置", "对具有下列扩展名的文件进行病毒检测：", r::kScanOk.id, r::kScanCancel.id},
    {"fileextend1", "选择扫描文件类型", "对具有下列扩展名的文件进行病毒检测：", r::kScanOk.id, r::kScanCancel.id},
    {"fileextend2", "选择扫描文件类型", "禁止下列扩展名文件写入目录", r::kShareOk.id, r::kShareCancel.id},
    {"fileextend3", "扫描文件类型", "只允许下列扩展名文件写入目录", r::kShareOk.id, r::kShareCancel.id},
}};
// The list that Default restores for variants 0, 2 and 3; kListB is variant 1's.
const Items kListA = {".COM", ".DOC", ".DOT", ".XLS", ".XLT", ".BIN", ".OVL", ".PIF", ".DLL", ".NWS"};
const Items kListB = {".DOT", ".XLS", ".XLT", ".BIN", ".OVL", ".OCX", ".PIF",
                      ".SCR", ".DLL", ".HTM", ".HTML", ".ASP", ".HTA", ".HIT"};

// Fixture that writes a one-section GBK source, opens one variant with a fixed command line, and
// reads the rows back against the dialog's own list model.
class ExtListDlgTest : public UiTest {
 protected:
  // The dialog of `variant` on a source whose "fileextended" section is `section_body` (UTF-8).
  std::unique_ptr<ui::CExtListDlg> Open(int variant, std::string_view section_body) {
    // section_body follows the section header directly, so an empty body gives a section with no
    // keys.
    source_ = MakeGbkFile("source.ini", "[fileextended]\n" + std::string(section_body));
    // The target is chosen once, so a test can set it beforehand and keep it.
    if (target_.empty()) target_ = Path("target.ini");
    // The command line always has "2" as its second argument, the target fourth and edition "e"
    // last.
    auto dialog = std::make_unique<ui::CExtListDlg>(CommandLine({"nuvconf", "2", source_, target_, "e"}), variant);
    dialog->show();
    return dialog;
  }
  // The dialog of `variant` showing `items`.
  std::unique_ptr<ui::CExtListDlg> OpenWith(int variant, const Items& items) {
    std::string stored;
    // Items are joined with no separator and closed by "#", so {".A", ".B"} is stored as ".A.B#"
    // under the variant's key.
    for (const auto& item : items) stored += item;
    return Open(variant, std::string(kVariants[static_cast<std::size_t>(variant)].key) + "=" + stored + "#\n");
  }

  static QTreeWidget* List(const QWidget* dialog) { return Control<QTreeWidget>(dialog, r::kList.id); }
  // The rows shown, as UTF-8; also checks that they are the model's items.
  static Items Shown(const ui::CExtListDlg& dialog) {
    Items rows;
    QTreeWidget* list = List(&dialog);
    for (int i = 0; i < list->topLevelItemCount(); ++i) rows.push_back(list->topLevelItem(i)->text(0).toStdString());
    Items model;
    // An item whose bytes do not convert reads as "?", which makes the comparison fail.
    for (const auto& item : dialog.list().items()) model.push_back(gbk::ToUtf8(item).value_or("?"));
    EXPECT_EQ(rows, model) << "the rows are not the list";
    return rows;
  }
  static void Type(const QWidget* dialog, const char* utf8) {
    Control<QLineEdit>(dialog, r::kEdit.id)->setText(Q(utf8));
  }
  static void Click(const QWidget* dialog, int number) { Control<QAbstractButton>(dialog, number)->click(); }
  static void Select(const QWidget* dialog, std::initializer_list<int> rows) {
    QTreeWidget* list = List(dialog);
    // The old selection is cleared first, so only the given rows end up selected.
    list->clearSelection();
    for (int row : rows) list->topLevelItem(row)->setSelected(true);
  }
  bool TargetExists() const { return std::filesystem::exists(target_); }

  std::string source_, target_;
};

TEST_F(ExtListDlgTest, EachVariantShowsItsTemplateAndLoadsItsOwnKey) {
  // Every key sits in one source, so each variant must pick out its own; fileextend3 holds only
  // the closing mark.
  const std::string all_keys = "fileextend0=.A0.B0#\nfileextend1=.A1#\nfileextend2=.A2.B2.C2#\nfileextend3=#\n";
  const Items expected[] = {{".A0", ".B0"}, {".A1"}, {".A2", ".B2", ".C2"}, {}};
  for (int variant = 0; variant < 4; ++variant) {
    SCOPED_TRACE(variant);
    const VariantFacts& facts = kVariants[static_cast<std::size_t>(variant)];
    auto dialog = Open(variant, all_keys);
    EXPECT_EQ(dialog->windowTitle(), Q(facts.caption));
    bool label_found = false;
    // The label is found by its text among all labels, since no control number is used for it
    // here.
    for (auto* label : dialog->findChildren<QLabel*>()) label_found |= label->text() == Q(facts.label);
    EXPECT_TRUE(label_found);
    EXPECT_EQ(Control<QAbstractButton>(dialog.get(), facts.ok)->text(), Q("确定"));
    EXPECT_EQ(Control<QAbstractButton>(dialog.get(), facts.cancel)->text(), Q("取消"));
    for (int number : {r::kDelete.id, r::kDefault.id, r::kAdd.id}) {
      EXPECT_NE(Control<QAbstractButton>(dialog.get(), number), nullptr);
    }
    for (auto* button : dialog->findChildren<QPushButton*>()) {
      // With no default button, Enter cannot trigger OK; the key test depends on this.
      EXPECT_FALSE(button->isDefault() || button->autoDefault()) << "no default button: " << button->objectName().toStdString();
    }

    QTreeWidget* list = List(dialog.get());
    EXPECT_EQ(list->columnCount(), 1);
    // The single column keeps a header text even though the header is hidden.
    EXPECT_EQ(list->headerItem()->text(0), Q("kd"));
    EXPECT_EQ(list->columnWidth(0), 60);
    EXPECT_TRUE(list->isHeaderHidden());
    EXPECT_FALSE(list->header()->sectionsClickable());
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::ExtendedSelection);
    // Only variant 1 turns both scroll bars off.
    const auto scroll = variant == 1 ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
    EXPECT_EQ(list->verticalScrollBarPolicy(), scroll);
    EXPECT_EQ(list->horizontalScrollBarPolicy(), scroll);

    EXPECT_EQ(Shown(*dialog), expected[variant]);
    EXPECT_TRUE(Control<QLineEdit>(dialog.get(), r::kEdit.id)->text().isEmpty());
  }
}

// Shows how stored text splits into items. Text before the first dot is dropped, an unclosed last
// item is lost, so ".COM.DOC" without "#" loads only ".COM", and a "#" followed by more items
// loads as an item of its own.
TEST_F(ExtListDlgTest, StoredFormsLoadAsTheirDelimitersSay) {
  const struct {
    const char* stored;  // nullptr: no key
    Items items;
  } cases[] = {
      {"fileextend0=.COM.DOC#", {".COM", ".DOC"}},
      {"fileextend0=#", {}},
      {"fileextend0=", {}},
      {nullptr, {}},
      {"fileextend0=.COM.DOC", {".COM"}},
      {"fileextend0=COM.DOC#", {".DOC"}},
      {"fileextend0=.C#.DOC#", {".C", "#", ".DOC"}},
      {"fileextend0=.文档.EXE#", {".文档", ".EXE"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "(no key)");
    // With no key the body is empty, and the section has no keys at all.
    auto dialog = Open(0, c.stored ? std::string(c.stored) + "\n" : "");
    EXPECT_EQ(Shown(*dialog), c.items);
  }
}

// Add upper-cases a to z and puts a dot in front when one is missing. Variant 0 removes any other
// dots, while variants 1 and 3 refuse an inner dot and variant 2 refuses "#". An item is also
// refused when an existing one begins with it, so ".DOC" cannot follow ".DOCX", and an empty entry
// becomes "." only on an empty list.
TEST_F(ExtListDlgTest, AddCleansByVariantAndRefusesWhatWouldNotLoadBack) {
  const char* const kRefusal = "请输入正确的文件扩展名";
  const struct {
    int variant;
    Items before;
    const char* typed;
    const char* added;  // nullptr: refused with the warning
  } cases[] = {
      {0, {}, "htm", ".HTM"},
      {0, {}, ".htm", ".HTM"},
      {1, {}, "htm", ".HTM"},
      {2, {}, ".htm", ".HTM"},
      {0, {}, ".tar.gz", ".TARGZ"},  // variant 0 removes every dot
      {1, {}, ".tar.gz", nullptr},   // an inner dot would split into two items
      {3, {}, ".a.b", nullptr},
      {2, {}, "c#", nullptr},        // "#" would split too
      {0, {".DOCX"}, "doc", nullptr},  // .DOCX begins with .DOC
      {0, {".DOC"}, "docx", ".DOCX"},
      {3, {".COM"}, "Com", nullptr},
      {1, {}, "", "."},
      {1, {".COM"}, "", nullptr},
      {0, {}, "a文b", ".A文B"},  // only a to z change
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.variant) + " " + c.typed);
    messages.shown.clear();
    // The starting items are stored as a source would hold them.
    auto dialog = OpenWith(c.variant, c.before);
    Type(dialog.get(), c.typed);
    Click(dialog.get(), r::kAdd.id);
    Items expected = c.before;
    if (c.added) {
      expected.push_back(c.added);
      EXPECT_TRUE(messages.shown.empty()) << ShownTexts();
    } else {
      ASSERT_EQ(messages.shown.size(), 1u);
      EXPECT_EQ(messages.shown[0].title, Q("提示"));
      EXPECT_EQ(messages.shown[0].text, Q(kRefusal));
    }
    EXPECT_EQ(Shown(*dialog), expected);
    // Add never changes the edit's text, whether it accepts or refuses.
    EXPECT_EQ(Control<QLineEdit>(dialog.get(), r::kEdit.id)->text(), Q(c.typed)) << "the edit keeps the text as typed";
  }
}

// Focus order expected: list, OK, Cancel, Delete, Default, edit, Add, then back to the list.
TEST_F(ExtListDlgTest, TabVisitsTheEditBeforeAdd) {
  auto dialog = OpenWith(0, {".COM"});
  dialog->activateWindow();
  // The test waits for the window to become active before sending Tab presses.
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
  List(dialog.get())->setFocus();
  std::vector<int> visited;
  for (int i = 0; i < 7; ++i) {
    // Each control's object name is its resource number written as text.
    visited.push_back(QApplication::focusWidget()->objectName().toInt());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  EXPECT_EQ(visited, (std::vector<int>{r::kList.id, r::kScanOk.id, r::kScanCancel.id, r::kDelete.id, r::kDefault.id,
                                       r::kEdit.id, r::kAdd.id}));
  EXPECT_EQ(QApplication::focusWidget(), List(dialog.get())) << "Tab goes round";
}

// The emoji comes before the Hangul syllable, so only the emoji is quoted, and the message differs
// from the usual extension warning.
TEST_F(ExtListDlgTest, AddRefusesTextThatGbkCannotHold) {
  auto dialog = OpenWith(0, {".COM"});
  Type(dialog.get(), ".A😀한");
  Click(dialog.get(), r::kAdd.id);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].text, Q("请输入正确的文件扩展名"));
  EXPECT_TRUE(messages.shown[0].text.contains(Q("GBK"))) << ShownTexts();
  // Only the first character GBK cannot hold, quoted whole though outside the BMP.
  EXPECT_TRUE(messages.shown[0].text.contains(Q("“😀”"))) << ShownTexts();
  EXPECT_FALSE(messages.shown[0].text.contains(Q("한"))) << ShownTexts();
  EXPECT_EQ(Shown(*dialog), Items{".COM"});
}

TEST_F(ExtListDlgTest, AddRefusesAnItemThatWouldCutTheStoredListNamingTheLimit) {
  Items full;  // 99 items of 10 bytes; one more, with the closing "#", stores 1001 bytes
  for (int i = 0; i < 99; ++i) full.push_back(".E" + std::to_string(10000000 + i));
  auto dialog = OpenWith(0, full);
  // "ABCDEFGHI" becomes ".ABCDEFGHI", ten bytes like each stored item, which takes the stored text
  // past the limit that the message names.
  Type(dialog.get(), "ABCDEFGHI");
  Click(dialog.get(), r::kAdd.id);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].title, Q("提示"));
  EXPECT_TRUE(messages.shown[0].text.contains(Q("999"))) << ShownTexts();
  EXPECT_EQ(Shown(*dialog), full);
}

// Same cannot-save command line form as in the task dialog test, here with a target path named
// "12". OK shows the message and closes without creating the file.
TEST_F(ExtListDlgTest, CommandLineThatCannotSaveSaysSoAndWritesNothing) {
  source_ = MakeGbkFile("source.ini", "[fileextended]\nfileextend0=.COM#\n");
  const std::string named_like_the_list = Path("12");
  ui::CExtListDlg dialog(CommandLine({"nuvconf", "1", source_, named_like_the_list, "e"}), 0);
  dialog.show();
  Click(&dialog, r::kScanOk.id);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_TRUE(messages.shown[0].text.contains(Q("不能保存"))) << ShownTexts();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_FALSE(std::filesystem::exists(named_like_the_list));
}

TEST_F(ExtListDlgTest, DeleteRemovesTheFirstSelectedItemOnly) {
  auto dialog = OpenWith(2, {".A", ".B", ".C", ".D"});
  // Rows 3 and 1 are selected. Delete removes row 1 (".B") because it comes first in the list, and
  // ".D" keeps its selection at its new position.
  Select(dialog.get(), {3, 1});
  Click(dialog.get(), r::kDelete.id);
  EXPECT_EQ(Shown(*dialog), (Items{".A", ".C", ".D"}));
  EXPECT_TRUE(List(dialog.get())->topLevelItem(2)->isSelected()) << "the other selection stays";
  Click(dialog.get(), r::kDelete.id);
  EXPECT_EQ(Shown(*dialog), (Items{".A", ".C"}));
  // The third click finds nothing selected.
  Click(dialog.get(), r::kDelete.id);
  EXPECT_EQ(Shown(*dialog), (Items{".A", ".C"})) << "nothing selected, nothing removed";
}

TEST_F(ExtListDlgTest, DefaultRestoresTheVariantsListWithoutWriting) {
  for (int variant = 0; variant < 4; ++variant) {
    SCOPED_TRACE(variant);
    auto dialog = OpenWith(variant, {".X", ".Y"});
    // Default replaces whatever is shown with the variant's built-in list and touches no file.
    Click(dialog.get(), r::kDefault.id);
    EXPECT_EQ(Shown(*dialog), variant == 1 ? kListB : kListA);
    EXPECT_FALSE(TargetExists());
  }
}

TEST_F(ExtListDlgTest, OkWritesTheListToItsKeyAndCancelWritesNothing) {
  for (int variant = 0; variant < 4; ++variant) {
    SCOPED_TRACE(variant);
    const VariantFacts& facts = kVariants[static_cast<std::size_t>(variant)];
    // Each variant's round removes the target first, so the Cancel check starts with no file.
    std::filesystem::remove(target_);

    auto cancelled = OpenWith(variant, {".A"});
    Type(cancelled.get(), "b");
    // An item is added before Cancel, to show that an edited list is still not written.
    Click(cancelled.get(), r::kAdd.id);
    Click(cancelled.get(), facts.cancel);
    EXPECT_EQ(cancelled->result(), QDialog::Rejected);
    EXPECT_FALSE(TargetExists());

    auto dialog = OpenWith(variant, {".A", ".B"});
    Type(dialog.get(), "txt");
    Click(dialog.get(), r::kAdd.id);
    Type(dialog.get(), "not added");  // OK does not add what stands in the edit
    Click(dialog.get(), facts.ok);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->isVisible());
    // OK writes the items in stored form, with "txt" upper-cased, and the file holds only that key
    // because it did not exist before.
    EXPECT_EQ(ReadFile(target_), IniSection("fileextended", {{facts.key, ".A.B.TXT#"}}));
  }
}

TEST_F(ExtListDlgTest, OkOnAnEmptyListWritesTheClosingMarkAlone) {
  auto dialog = OpenWith(0, {".COM"});
  Select(dialog.get(), {0});
  Click(dialog.get(), r::kDelete.id);
  Click(dialog.get(), r::kScanOk.id);
  // With every item deleted, OK still writes the key, holding only "#".
  EXPECT_EQ(Value(target_, "fileextended", "fileextend0"), "#");
}

TEST_F(ExtListDlgTest, KeysEnterInTheEditAddsAndNeverClosesEscapeClosesWithoutWriting) {
  auto dialog = OpenWith(1, {".A"});
  auto* edit = Control<QLineEdit>(dialog.get(), r::kEdit.id);
  edit->setFocus();
  edit->setText(Q("doc"));
  // Return in the edit runs Add and leaves the dialog open.
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(Shown(*dialog), (Items{".A", ".DOC"}));
  List(dialog.get())->setFocus();
  // Return with the list focused does not close the dialog either.
  QTest::keyClick(List(dialog.get()), Qt::Key_Return);
  EXPECT_TRUE(dialog->isVisible());
  // Escape rejects without writing.
  QTest::keyClick(edit, Qt::Key_Escape);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
  EXPECT_FALSE(TargetExists());
}

TEST_F(ExtListDlgTest, FailedWriteNamesTheFileAndKeepsTheDialogOpen) {
  // The folder does not exist, so the write fails; the message must name the path, and the dialog
  // stays open without accepting.
  target_ = Path("missing-folder/target.ini");
  auto dialog = OpenWith(0, {".A"});
  Click(dialog.get(), r::kScanOk.id);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_TRUE(messages.shown[0].text.contains(QString::fromStdString(target_))) << ShownTexts();
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_NE(dialog->result(), QDialog::Accepted);
}

TEST_F(ExtListDlgTest, PagesOpenTheirVariantModally) {
  source_ = MakeGbkFile("source.ini", "[fileextended]\nfileextend2=.SHARE#\n");
  // The opener's command line has no edition argument, which is enough to load the list.
  const ui::ExtListOpener open = ui::MakeExtListOpener(CommandLine({"nuvconf", "2", source_, Path("t.ini")}));
  QWidget page;
  QString caption;
  Items shown;
  // The zero timer runs inside the modal loop, records the caption and rows, and rejects so that
  // open returns.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<ui::CExtListDlg*>(QApplication::activeModalWidget());
    if (!dialog) {
      ADD_FAILURE() << "no extension-list dialog is open";
      // Any other modal widget is closed, so the test cannot block.
      if (QWidget* other = QApplication::activeModalWidget()) other->close();
      return;
    }
    caption = dialog->windowTitle();
    shown = Shown(*dialog);
    EXPECT_EQ(dialog->parentWidget(), &page);
    dialog->reject();
  });
  // Variant 2 is asked for, so its caption and its key, fileextend2, are expected.
  open(&page, 2);
  EXPECT_EQ(caption, Q("选择扫描文件类型"));
  EXPECT_EQ(shown, Items{".SHARE"});
}

}  // namespace
}  // namespace nuv::test
