// CDownloadTaskDlg: the opening by method and edition, the address rules
// through the Add button with their messages in order, Delete, and what
// "确认" and "取消" write.
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "core/resources/download_task_dlg.h"
#include "ui/app/page_factory.h"
#include "ui/downloads/download_task_dlg.h"
#include "ui_test_support.h"

namespace nuv::test {
namespace {

namespace r = res::download_task_dlg;
using Dlg = ui::CDownloadTaskDlg;
using Rows = std::vector<std::pair<std::string, std::string>>;

// Method numbers the dialog's constructor takes; two tests also pass -1, which opens the dialog
// with no method at all.
constexpr int kHttp = 0, kFtp = 1, kShare = 2;
// The two entries the address box lists for the HTTP method, and also when no method is given, as
// the opening test expects.
const char* const kSite1 = "http://update.orvane.example";
const char* const kSite2 = "http://update2.orvane.example";

// Fixture for the download task dialog. It writes a GBK source file, keeps one target path per
// test, opens the dialog already shown, finds controls by their resource numbers, and checks every
// row it reads against the dialog's own task model, so no test can pass on the view alone.
class DownloadTaskDlgTest : public UiTest {
 protected:
  // Command lines by argument count; `edition` is position 4 where there is one.
  std::vector<std::string> Args(int count, const std::string& edition = "c") const {
    // Any count other than 4, 5 or 6 gives the three-argument form, which the rule-order test uses
    // as a wrong argument count. Only the six-argument form carries "1" as its second argument,
    // and there the target comes last instead of before the edition.
    switch (count) {
      case 6: return {"nuvconf", "1", source_, "4", edition, target_};
      case 5: return {"nuvconf", "2", source_, target_, edition};
      case 4: return {"nuvconf", "2", source_, target_};
      default: return {"nuvconf", "2", source_};
    }
  }
  // Writes the source first; `args` may name it through source_.
  void Source(std::string_view utf8_text) {
    // MakeGbkFile stores the UTF-8 text GBK-encoded, so the dialog reads bytes as a real source
    // would hold them, and Shown must convert them back.
    source_ = MakeGbkFile("source.ini", utf8_text);
    // The target is chosen only the first time, so a test that assigns target_ itself keeps its
    // own path across later Source calls.
    if (target_.empty()) target_ = Path("target.ini");
  }
  std::unique_ptr<Dlg> Open(int method, std::vector<std::string> args, const std::string& share_gbk = "") {
    // share_gbk is given as GBK bytes. For the share method it becomes the address box's text and
    // its only entry; with no method it is still shown as the text.
    auto dialog = std::make_unique<Dlg>(CommandLine(std::move(args)), method, share_gbk);
    // Shown at once, so that visibility checks, focus and the laid-out column and viewport widths
    // hold from the first assertion.
    dialog->show();
    return dialog;
  }
  // The usual form: five arguments, edition `edition`, the given source.
  std::unique_ptr<Dlg> Open5(int method, std::string_view source_text = "", const std::string& edition = "c",
                             const std::string& share_gbk = "") {
    // Source must run before Args, because Args copies source_ and target_ into the command line.
    Source(source_text);
    return Open(method, Args(5, edition), share_gbk);
  }

  // Controls are looked up by the numbers in the resource namespace r, the same numbers the dialog
  // gives its widgets.
  static QComboBox* Address(const QWidget* d) { return Control<QComboBox>(d, r::kAddress.id); }
  static QComboBox* Edition(const QWidget* d) { return Control<QComboBox>(d, r::kEdition.id); }
  static QTreeWidget* List(const QWidget* d) { return Control<QTreeWidget>(d, r::kTaskList.id); }
  static QStringList Entries(const QComboBox* box) {
    QStringList entries;
    for (int i = 0; i < box->count(); ++i) entries << box->itemText(i);
    return entries;
  }
  // The rows shown, as UTF-8; also checks that they are the model's tasks.
  static Rows Shown(const Dlg& d) {
    Rows rows;
    QTreeWidget* list = List(&d);
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
      // Column 0 carries the address and column 1 the save path, in list order.
      rows.emplace_back(list->topLevelItem(i)->text(0).toStdString(), list->topLevelItem(i)->text(1).toStdString());
    }
    Rows model;
    for (const auto& task : d.tasks().tasks()) {
      // A task whose bytes do not convert shows as "?", so the comparison below fails instead of
      // matching by accident.
      model.emplace_back(gbk::ToUtf8(task.address).value_or("?"), gbk::ToUtf8(task.save_path).value_or("?"));
    }
    // This check is non-fatal: the rows are still returned, so the caller's own comparison also
    // reports what was shown.
    EXPECT_EQ(rows, model) << "the rows are not the task list";
    return rows;
  }
  static void AddAddress(const QWidget* d, const QString& address) {
    // The address is typed into the editable box before Add is pressed; the rule-order test checks
    // that the box still holds it afterwards.
    Address(d)->setEditText(address);
    Control<QAbstractButton>(d, r::kAdd.id)->click();
  }
  static void Click(const QWidget* d, int number) { Control<QAbstractButton>(d, number)->click(); }
  // Tests use a missing target file to show that nothing was written.
  bool TargetExists() const { return std::filesystem::exists(target_); }

  // Each Source call rewrites source_, while target_ survives once set, so several dialogs opened
  // in one test share the same target.
  std::string source_, target_;
};

// Four tasks of the HTTP list, as a source file holds them.
const char* const kFourHttpTasks =
    "[AUTOHTTP]\nDownLoadCount=4\nUrl0=a\nSav0=s0\nUrl1=b\nSav1=s1\nUrl2=c\nSav2=s2\nUrl3=d\nSav3=s3\n";

TEST_F(DownloadTaskDlgTest, OpeningSetsCaptionAndAddressBoxByMethod) {
  // Every case gets this GBK share path; which cases show it depends on the method.
  const std::string share = Gbk("\\\\srv\\升级");
  const struct {
    int method;
    const char* caption;
    QStringList entries;
    const char* text;
    const char* save_path;
  } cases[] = {
      {kHttp, "下载地址(HTTP)", {Q(kSite1), Q(kSite2)}, "", "默认路径"},
      {kFtp, "下载地址(FTP)", {}, "", "默认路径"},
      {kShare, "局域网下载路径", {Q("\\\\srv\\升级")}, "\\\\srv\\升级", "默认路径"},
      // No method: the fields are not shown again after the template's.
      {-1, "下载地址", {Q(kSite1), Q(kSite2)}, "\\\\srv\\升级", ""},
  };
  // For -1 the caption stays the template's generic one and the entries are the HTTP ones, yet the
  // text is the share path and the save path stays empty.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    auto dialog = Open5(c.method, "", "c", share);
    EXPECT_EQ(dialog->windowTitle(), Q("升级任务配置"));
    EXPECT_EQ(Control<QLabel>(dialog.get(), r::kCaption.id)->text(), Q(c.caption));
    EXPECT_EQ(Entries(Address(dialog.get())), c.entries);
    EXPECT_EQ(Address(dialog.get())->currentText(), Q(c.text));
    // The address box stays editable for every method, even the share method whose text is preset.
    EXPECT_TRUE(Address(dialog.get())->isEditable());
    auto* save_path = Control<QLineEdit>(dialog.get(), r::kSavePath.id);
    EXPECT_EQ(save_path->text(), Q(c.save_path));
    EXPECT_TRUE(save_path->isReadOnly());
    // Browse is hidden, though the browse test shows that a click on it still works.
    EXPECT_FALSE(Control<QWidget>(dialog.get(), r::kBrowse.id)->isVisible());
  }
}

// Each case pairs an argument count with an edition word. A whole word ("Client") and an
// upper-case letter ("S") give the same lists as "c" and "s". The four-argument form, which has no
// edition at all, gives an empty list.
TEST_F(DownloadTaskDlgTest, EditionListComesFromTheEditionArgument) {
  const struct {
    int count;
    const char* edition;
    QStringList entries;
  } cases[] = {
      {5, "c", {Q("Orvane杀毒终端版"), Q("用户自定义下载")}},
      {6, "Client", {Q("Orvane杀毒终端版"), Q("用户自定义下载")}},
      {5, "S", {Q("Orvane服务器版"), Q("用户自定义下载")}},
      {5, "n", {Q("Orvane杀毒For Notes"), Q("用户自定义下载")}},
      {6, "e", {Q("Orvane杀毒For Email"), Q("用户自定义下载")}},
      {5, "g", {Q("Orvane杀毒For GateWay"), Q("用户自定义下载")}},
      {4, "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + " " + c.edition);
    // One FTP task sits in the source, so the last check can show that the list loads whichever
    // edition form is used.
    Source("[AUTOFTP]\nDownLoadCount=1\nUrl0=ftp://x/a\nSav0=s\n");
    auto dialog = Open(kFtp, Args(c.count, c.edition));
    EXPECT_EQ(Entries(Edition(dialog.get())), c.entries);
    EXPECT_FALSE(Edition(dialog.get())->isEditable());
    // currentIndex is -1 exactly when the list is empty; otherwise entry 0, the edition's own
    // entry, is chosen at opening.
    EXPECT_EQ(Edition(dialog.get())->currentIndex(), c.entries.isEmpty() ? -1 : 0) << "entry 0 preselected";
    EXPECT_EQ(Shown(*dialog), (Rows{{"ftp://x/a", "s"}})) << "loaded with every edition form";
  }
}

// Both an unknown letter and an empty edition stop the opening after the template. The dialog
// shows no method caption, no save path, no editions and no tasks, and it reports that it never
// loaded, even though the source holds four HTTP tasks.
TEST_F(DownloadTaskDlgTest, UnknownEditionEndsTheOpeningAndConfirmKeepsTheStoredList) {
  for (const char* edition : {"x", ""}) {
    SCOPED_TRACE(edition);
    auto dialog = Open5(kHttp, kFourHttpTasks, edition);
    EXPECT_EQ(Control<QLabel>(dialog.get(), r::kCaption.id)->text(), Q("下载地址"));
    EXPECT_TRUE(Control<QLineEdit>(dialog.get(), r::kSavePath.id)->text().isEmpty());
    EXPECT_EQ(Edition(dialog.get())->count(), 0);
    EXPECT_TRUE(Shown(*dialog).empty());
    EXPECT_FALSE(dialog->loaded());
    // With no edition entry chosen, Add neither adds a task nor shows a warning.
    AddAddress(dialog.get(), Q("srv"));
    EXPECT_TRUE(messages.shown.empty()) << ShownTexts();
    // Confirm still accepts; the check below requires that the unloaded list is not written.
    Click(dialog.get(), r::kConfirm.id);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(TargetExists()) << "a list never loaded is not written over the stored one";
  }
}

// Checks the list's fixed look: two columns of 250 and 200, a header that cannot be clicked,
// whole-row selection, no vertical scroll bar and a fixed base colour.
TEST_F(DownloadTaskDlgTest, TaskListLooksAsTheTemplateSays) {
  auto dialog = Open5(kHttp, kFourHttpTasks);
  QTreeWidget* list = List(dialog.get());
  EXPECT_EQ(list->columnCount(), 2);
  EXPECT_EQ(list->headerItem()->text(0), Q("下载地址"));
  EXPECT_EQ(list->headerItem()->text(1), Q("保存路径"));
  EXPECT_EQ(list->columnWidth(0), 250);
  EXPECT_EQ(list->columnWidth(1), 200);
  EXPECT_FALSE(list->header()->sectionsClickable());
  EXPECT_EQ(list->selectionBehavior(), QAbstractItemView::SelectRows);
  EXPECT_EQ(list->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(list->palette().color(QPalette::Base), QColor(238, 242, 254));
  // 450 is the two column widths, 250 plus 200, so at its opening size the view shows both columns
  // without scrolling.
  EXPECT_GE(list->viewport()->width(), 450) << "the dialog opens with both columns whole";
  EXPECT_FALSE(list->horizontalScrollBar()->isVisible()) << "short addresses need no scrolling";
  // No push button is default or auto-default, so Enter never presses a button; the cancel test
  // relies on this when Enter in the address box adds instead of closing.
  for (auto* button : dialog->findChildren<QPushButton*>()) {
    EXPECT_FALSE(button->isDefault() || button->autoDefault()) << button->objectName().toStdString();
  }
  const std::pair<int, const char*> buttons[] = {
      {r::kAdd.id, "添加"},    {r::kDelete.id, "删除"}, {r::kConfirm.id, "确认"},
      {r::kCancel.id, "取消"}, {r::kBrowse.id, "<<"}};
  for (const auto& [number, text] : buttons) EXPECT_EQ(Control<QAbstractButton>(dialog.get(), number)->text(), Q(text));
}

// Position 1 has an empty address, so it is dropped together with its save path and the third task
// becomes the second row. Sav2's lone space is shown as an empty save path.
TEST_F(DownloadTaskDlgTest, LoadingSkipsEmptyPositionsAndConfirmWritesTheListBack) {
  Source("[AUTOHTTP]\nDownLoadCount=3\nUrl0=http://a/x.exe\nSav0=C:\\下载\nUrl1=\nSav1=lost\nUrl2=http://b/y.exe\nSav2= \n");
  // This target already holds keys, to show that Confirm edits the file in place: positions above
  // the new count and the FTP section must survive.
  target_ = MakeGbkFile("target.ini", "[AUTOHTTP]\nUrl2=old\nSav2=old\n[AUTOFTP]\nDownLoadCount=1\n");
  auto dialog = Open(kHttp, Args(5));
  EXPECT_EQ(Shown(*dialog), (Rows{{"http://a/x.exe", "C:\\下载"}, {"http://b/y.exe", ""}}));
  Click(dialog.get(), r::kConfirm.id);
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(Value(target_, "AUTOHTTP", "Url0"), "http://a/x.exe");
  EXPECT_EQ(Value(target_, "AUTOHTTP", "Sav0"), "C:\\下载");
  EXPECT_EQ(Value(target_, "AUTOHTTP", "Url1"), "http://b/y.exe");
  // The count written is the number of rows kept, two, not the three that the source claimed.
  EXPECT_EQ(Value(target_, "AUTOHTTP", "DownLoadCount"), "2");
  EXPECT_EQ(Value(target_, "AUTOHTTP", "Url2"), "old") << "higher positions are left alone";
  EXPECT_EQ(Value(target_, "AUTOFTP", "DownLoadCount"), "1") << "other methods' lists are left alone";
}

// A long address is never cut to "...": its column widens to it, the list
// scrolls sideways to it, the columns can be resized, and the row's tool tip
// holds it too.
TEST_F(DownloadTaskDlgTest, LongAddressIsShownWhole) {
  // A 70-letter host with a non-ASCII path, long enough to exceed the 250-pixel first column.
  const std::string loaded = "http://" + std::string(70, 'a') + "/更新/x.exe";
  Source("[AUTOHTTP]\nDownLoadCount=1\nUrl0=" + loaded + "\nSav0=C:\\下载\n");
  auto dialog = Open(kHttp, Args(5));
  // A second, short row is added so that the tool tips below are checked on one loaded row and one
  // added row.
  AddAddress(dialog.get(), Q("srv"));
  const Rows rows = Shown(*dialog);
  ASSERT_EQ(rows.size(), 2u);
  QTreeWidget* list = List(dialog.get());

  const QString whole = QString::fromStdString(loaded);
  // The first column must be at least as wide as the whole address drawn in the list's font.
  EXPECT_GE(list->columnWidth(0), list->fontMetrics().horizontalAdvance(whole)) << "the column holds the address";
  EXPECT_EQ(list->columnWidth(1), 200);
  EXPECT_EQ(list->textElideMode(), Qt::ElideNone);
  // Made as narrow as it goes, the list scrolls sideways to the address's end.
  dialog->resize(dialog->minimumSize());
  QApplication::processEvents();
  EXPECT_LT(list->viewport()->width(), list->columnWidth(0) + list->columnWidth(1));
  EXPECT_TRUE(list->horizontalScrollBar()->isVisible());
  // The scroll range covers exactly the overflow; for instance, columns of 600 and 200 in a
  // 450-pixel viewport give a maximum of 350.
  EXPECT_EQ(list->horizontalScrollBar()->maximum(),
            list->columnWidth(0) + list->columnWidth(1) - list->viewport()->width());
  for (int column = 0; column < 2; ++column) {
    EXPECT_EQ(list->header()->sectionResizeMode(column), QHeaderView::Interactive) << "column " << column;
  }

  // A short address added later leaves the column as wide.
  const int width = list->columnWidth(0);
  // "x" completes to a short address, and the first column must not narrow back.
  AddAddress(dialog.get(), Q("x"));
  EXPECT_EQ(list->columnWidth(0), width);

  const QAbstractItemModel* model = list->model();
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 2; ++column) {
      SCOPED_TRACE(testing::Message() << "row " << row << " column " << column);
      // Through the model, as the view asks when the pointer rests on the row.
      EXPECT_EQ(model->data(model->index(row, column), Qt::ToolTipRole).toString(),
                QString::fromStdString(rows[static_cast<std::size_t>(row)].first));
    }
  }
  // The loaded address comes back byte for byte, so the GBK round trip neither cut nor changed it.
  EXPECT_EQ(rows[0].first, loaded);
}

// A source count of six loads all six tasks; the four-task limit applies only to Add.
TEST_F(DownloadTaskDlgTest, CountAboveFourLoadsEveryTaskButAddRefusesAFifth) {
  auto dialog = Open5(kHttp, "[AUTOHTTP]\nDownLoadCount=6\nUrl0=a\nUrl1=b\nUrl2=c\nUrl3=d\nUrl4=e\nUrl5=f\n");
  EXPECT_EQ(Shown(*dialog).size(), 6u);
  // Add checks the limit against the rows already present, so with six rows it refuses and shows
  // exactly one message.
  AddAddress(dialog.get(), Q("srv"));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, Q("最多只能增加四个任务"));
  EXPECT_EQ(Shown(*dialog).size(), 6u);
}

// Pins the order of Add's checks. The four-task limit comes first, then a wrong argument count
// (which has its own title), then an empty address, then the FTP form, then the duplicate. A
// missing edition, no chosen entry or no method end Add silently.
TEST_F(DownloadTaskDlgTest, AddRefusesInTheOrderOfTheRules) {
  const struct {
    const char* name;
    const char* source;
    int count;
    int method;
    int entry;
    const char* address;
    const char* text;
    const char* title;
  } cases[] = {
      {"four tasks before a wrong argument count", kFourHttpTasks, 3, kHttp, -1, "", "最多只能增加四个任务", "Orvane"},
      {"four tasks before an empty address", kFourHttpTasks, 5, kHttp, 0, "", "最多只能增加四个任务", "Orvane"},
      {"argument count before the empty address", "", 3, kHttp, -1, "", "命令行参数错误，请重新输入", "提示"},
      {"empty address, edition program", "", 5, kHttp, 0, "", "请填写下载地址", "Orvane"},
      {"empty address, user-defined", "", 6, kFtp, 1, "", "请填写下载地址", "Orvane"},
      {"empty address before the FTP form", "", 5, kFtp, 0, "", "请填写下载地址", "Orvane"},
      {"FTP form: letter case counts", "", 5, kFtp, 0, "FTP://srv", "书写格式错误", "Orvane"},
      {"FTP form: too short", "", 5, kFtp, 0, "ftp:/", "书写格式错误", "Orvane"},
      {"FTP form: three slashes name no server", "", 5, kFtp, 0, "ftp:///", "书写格式错误", "Orvane"},
      {"FTP form before the duplicate", "[AUTOFTP]\nDownLoadCount=1\nUrl0=srv/nuvclient.exe\n", 5, kFtp, 0, "srv",
       "书写格式错误", "Orvane"},
      {"duplicate, edition program", "[AUTOHTTP]\nDownLoadCount=1\nUrl0=srv/update/nuvclient.exe\n", 5, kHttp, 0,
       "srv", "在列表中此文件已存在", "Orvane"},
      {"duplicate, user-defined", "[AUTOVudNet]\nDownLoadCount=1\nUrl0=\\\\s\\f.zip\n", 6, kShare, 1, "\\\\s\\f.zip",
       "在列表中此文件已存在", "Orvane"},
      {"no message: four arguments", "", 4, kHttp, -1, "srv", nullptr, nullptr},
      {"no message: no entry chosen", "", 5, kHttp, -1, "srv", nullptr, nullptr},
      {"no message: no method", "", 5, -1, 0, "srv", nullptr, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The message recorder belongs to the fixture, so it is emptied for each case.
    messages.shown.clear();
    Source(c.source);
    // Args uses the default edition "c", so entry 0 is the edition program and entry 1 is the
    // user-defined download.
    auto dialog = Open(c.method, Args(c.count));
    // -1 leaves no entry chosen; with five arguments this is one of the silent refusals.
    Edition(dialog.get())->setCurrentIndex(c.entry);
    const Rows before = Shown(*dialog);
    // In the duplicate cases the typed text is completed before the comparison, so "srv" under
    // HTTP with edition "c" matches the stored completed address. Under FTP, the same "srv" fails
    // the form check before any comparison.
    AddAddress(dialog.get(), Q(c.address));
    if (c.text) {
      // ASSERT stops the test at once unless there is exactly one message, so a missing or
      // repeated message is never indexed.
      ASSERT_EQ(messages.shown.size(), 1u);
      EXPECT_EQ(messages.shown[0].text, Q(c.text));
      EXPECT_EQ(messages.shown[0].title, Q(c.title));
    } else {
      EXPECT_TRUE(messages.shown.empty()) << ShownTexts();
    }
    // Every case, refused or silent, leaves the rows exactly as they were.
    EXPECT_EQ(Shown(*dialog), before);
    EXPECT_EQ(Address(dialog.get())->currentText(), Q(c.address)) << "the address box keeps its text";
  }
}

// For the edition program, Add appends the edition's program name to the typed address. HTTP
// inserts a slash and an update folder even after a trailing slash. The share method folds
// trailing backslashes into one before adding its own. The FTP rows pin each letter's exact
// result.
TEST_F(DownloadTaskDlgTest, EditionProgramAddressByLetterAndMethod) {
  const struct {
    const char* edition;
    int method;
    const char* address;
    const char* added;
  } cases[] = {
      {"c", kHttp, "srv", "srv/update/nuvclient.exe"},
      {"c", kHttp, "srv/", "srv//update/nuvclient.exe"},
      {"s", kHttp, "srv", "srv/update/nuvserver.exe"},
      {"n", kHttp, "srv", "srv/update/notesup.exe"},
      {"e", kHttp, "srv", "srv/update/nuvexchange.exe"},
      {"g", kHttp, "srv", "srv/update/nuvgates.exe"},
      {"c", kFtp, "ftp://srv/pub/", "ftp://srv/pub/nuvclient.exe"},
      {"c", kFtp, "ftp://srv//", "ftp://srv/nuvclient.exe"},
      {"c", kFtp, "ftp://", "ftp://nuvclient.exe"},
      {"s", kFtp, "ftp://srv", "ftp://srv/nuvserver.exe"},
      {"n", kFtp, "ftp://srv", "ftp://srv/nuvnotesup.exe"},
      {"e", kFtp, "ftp://srv", "ftp://srv/nuvexchange.exe"},
      {"g", kFtp, "ftp://srv", "ftp://srv//nuvgates.exe"},
      {"g", kFtp, "ftp://", "ftp:///nuvgates.exe"},
      {"c", kShare, "\\\\srv\\pub\\\\", "\\\\srv\\pub\\nuvclient.exe"},
      {"s", kShare, "\\\\srv\\pub", "\\\\srv\\pub\\nuvserver.exe"},
      {"n", kShare, "\\\\srv\\pub\\", "\\\\srv\\pub\\nuvnotesup.exe"},
      {"e", kShare, "\\\\srv\\pub", "\\\\srv\\pub\\nuvexchange.exe"},
      {"G", kShare, "\\\\srv\\pub", "\\\\srv\\pub\\nuvgates.exe"},
      // 乗 is 0x81 0x5C in GBK: its second byte is no backslash.
      {"c", kShare, "\\\\srv\\乗", "\\\\srv\\乗\\nuvclient.exe"},
      {"c", kShare, "\\\\srv\\乗\\\\", "\\\\srv\\乗\\nuvclient.exe"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.edition) + " " + std::to_string(c.method) + " " + c.address);
    // The share method takes its address from share_gbk. The 乗 cases therefore pass GBK bytes with
    // that trail byte, and the second of them shows that the folding stops at the character.
    auto dialog = Open5(c.method, "", c.edition, c.method == kShare ? Gbk(c.address) : "");
    // The other methods type their address instead.
    if (c.method != kShare) Address(dialog.get())->setEditText(Q(c.address));
    EXPECT_EQ(Address(dialog.get())->currentText(), Q(c.address));
    Click(dialog.get(), r::kAdd.id);
    EXPECT_TRUE(messages.shown.empty()) << ShownTexts();
    // A task added by Add gets a single space as its save path.
    EXPECT_EQ(Shown(*dialog), (Rows{{c.added, " "}}));
  }
}

// Add refuses an address that, once completed, is longer than 99 bytes, and the message names that
// limit.
TEST_F(DownloadTaskDlgTest, CompletedAddressLongerThanAReadGivesBackIsRefused) {
  const std::string share = "\\\\srv\\" + std::string(77, 'p');  // 83 bytes; 97 with "\nuvclient.exe"
  const struct {
    int method;
    std::string address;
    bool refused;
  } cases[] = {
      {kShare, share, false},
      {kShare, share + "pp", false},  // 99 bytes completed: read back whole
      {kShare, share + "ppp", true},
      {kHttp, "http://" + std::string(71, 'h'), false},  // + "/update/nuvclient.exe": 99
      {kHttp, "http://" + std::string(72, 'h'), true},
      {kFtp, "ftp://" + std::string(80, 'f'), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    messages.shown.clear();
    // For the share method the long address goes in as share_gbk, since plain ASCII has the same
    // bytes in GBK.
    auto dialog = Open5(c.method, "", "c", c.method == kShare ? c.address : "");
    if (c.method != kShare) Address(dialog.get())->setEditText(Q(c.address.c_str()));
    Click(dialog.get(), r::kAdd.id);
    if (c.refused) {
      ASSERT_EQ(messages.shown.size(), 1u);
      EXPECT_TRUE(messages.shown[0].text.contains(Q("99"))) << ShownTexts();
      // A refused address leaves the list empty.
      EXPECT_TRUE(Shown(*dialog).empty());
    } else {
      EXPECT_TRUE(messages.shown.empty()) << ShownTexts();
      ASSERT_EQ(Shown(*dialog).size(), 1u);
    }
  }
}

// A five-element command line with "1" as its second argument and a target path named "14".
// Confirm then shows a cannot-save message and closes, and no file appears at that path.
TEST_F(DownloadTaskDlgTest, CommandLineThatCannotSaveSaysSoAndWritesNothing) {
  Source(kFourHttpTasks);
  const std::string named_like_the_list = Path("14");
  auto dialog = Open(kHttp, {"nuvconf", "1", source_, named_like_the_list, "c"});
  // The four tasks still load, so the failure comes from saving, not from loading.
  ASSERT_EQ(Shown(*dialog).size(), 4u);
  Click(dialog.get(), r::kConfirm.id);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_TRUE(messages.shown[0].text.contains(Q("不能保存"))) << ShownTexts();
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_FALSE(std::filesystem::exists(named_like_the_list));
}

// With the user-defined entry, the address is kept exactly as typed. No program name is added,
// trailing separators stay, and an FTP address need not have the FTP form.
TEST_F(DownloadTaskDlgTest, UserDefinedAddressIsTakenAsTyped) {
  const std::pair<int, const char*> cases[] = {
      {kFtp, "srv/file.zip"}, {kHttp, "srv/"}, {kShare, "\\\\srv\\f\\\\"}};
  for (const auto& [method, address] : cases) {
    SCOPED_TRACE(address);
    // With edition "e", entry 1 is the user-defined download.
    auto dialog = Open5(method, "", "e");
    Edition(dialog.get())->setCurrentIndex(1);
    AddAddress(dialog.get(), Q(address));
    EXPECT_TRUE(messages.shown.empty()) << ShownTexts();
    EXPECT_EQ(Shown(*dialog), (Rows{{address, " "}}));
  }
}

// The emoji has no GBK form, so the message names GBK and quotes both the address caption and the
// character.
TEST_F(DownloadTaskDlgTest, AddressGbkCannotHoldIsRefusedAfterTheEarlierRules) {
  auto dialog = Open5(kHttp);
  AddAddress(dialog.get(), Q("http://a😀b"));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_TRUE(messages.shown[0].text.contains(Q("GBK"))) << ShownTexts();
  EXPECT_TRUE(messages.shown[0].text.contains(Q("“下载地址(HTTP)”中的字符“😀”"))) << ShownTexts();
  EXPECT_TRUE(Shown(*dialog).empty());

  messages.shown.clear();
  // With four tasks the limit message appears instead, which shows that the GBK check runs after
  // the limit.
  auto full = Open5(kHttp, kFourHttpTasks);
  AddAddress(full.get(), Q("http://😀"));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, Q("最多只能增加四个任务"));
}

TEST_F(DownloadTaskDlgTest, DeleteRemovesTheFirstSelectedRowThenTheSameTaskAddsAgain) {
  auto dialog = Open5(kHttp, "[AUTOHTTP]\nDownLoadCount=2\nUrl0=a\nSav0=s0\nUrl1=b\nSav1=s1\n");
  // No row is selected at opening, so Delete does nothing.
  Click(dialog.get(), r::kDelete.id);
  EXPECT_EQ(Shown(*dialog).size(), 2u) << "no row selected, nothing removed";

  AddAddress(dialog.get(), Q("srv"));
  // The second identical Add completes to the same address as the first and is refused as a
  // duplicate.
  AddAddress(dialog.get(), Q("srv"));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, Q("在列表中此文件已存在"));
  EXPECT_EQ(Shown(*dialog), (Rows{{"a", "s0"}, {"b", "s1"}, {"srv/update/nuvclient.exe", " "}}));

  // Rows 2 and 1 are both selected. Delete takes the first selected row in list order, row 1, and
  // the old row 2 stays selected as the new row 1.
  List(dialog.get())->topLevelItem(2)->setSelected(true);
  List(dialog.get())->topLevelItem(1)->setSelected(true);
  Click(dialog.get(), r::kDelete.id);
  EXPECT_EQ(Shown(*dialog), (Rows{{"a", "s0"}, {"srv/update/nuvclient.exe", " "}}));
  // The second Delete removes the remaining selected row, the added task.
  Click(dialog.get(), r::kDelete.id);
  EXPECT_EQ(Shown(*dialog), (Rows{{"a", "s0"}}));
  // Once its row is gone, the same address adds again without a duplicate message; the count stays
  // at the earlier single message.
  AddAddress(dialog.get(), Q("srv"));
  EXPECT_EQ(messages.shown.size(), 1u) << ShownTexts();
  EXPECT_EQ(Shown(*dialog), (Rows{{"a", "s0"}, {"srv/update/nuvclient.exe", " "}}));

  Click(dialog.get(), r::kConfirm.id);
  // The target did not exist before, so the file holds just this section: each address and then
  // its save path by position, then the count.
  EXPECT_EQ(ReadFile(target_), IniSection("AUTOHTTP", {{"Url0", "a"},
                                                       {"Sav0", "s0"},
                                                       {"Url1", "srv/update/nuvclient.exe"},
                                                       {"Sav1", " "},
                                                       {"DownLoadCount", "2"}}));
}

// Deleting the only row and confirming writes the count 0 and no address or save path keys.
TEST_F(DownloadTaskDlgTest, ListEmptiedAndConfirmedWritesOnlyTheCount) {
  auto dialog = Open5(kFtp, "[AUTOFTP]\nDownLoadCount=1\nUrl0=ftp://a/b\n");
  List(dialog.get())->topLevelItem(0)->setSelected(true);
  Click(dialog.get(), r::kDelete.id);
  Click(dialog.get(), r::kConfirm.id);
  EXPECT_EQ(ReadFile(target_), IniSection("AUTOFTP", {{"DownLoadCount", "0"}}));
}

TEST_F(DownloadTaskDlgTest, CancelEscapeAndEnterWriteNothing) {
  auto dialog = Open5(kHttp);
  // An Add before Cancel shows that even a changed list is not written on Cancel.
  AddAddress(dialog.get(), Q("srv"));
  Click(dialog.get(), r::kCancel.id);
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
  EXPECT_FALSE(TargetExists());

  // The share path is plain ASCII, so it is passed directly as share_gbk.
  auto keys = Open5(kShare, "", "s", "\\\\srv\\pub");
  QLineEdit* edit = Address(keys.get())->lineEdit();
  edit->setFocus();
  // Return in the address box runs Add instead of closing; with edition "s" and the share method,
  // the path is completed with that edition's program name.
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_TRUE(keys->isVisible()) << "Enter in the address box adds, it does not close";
  EXPECT_EQ(Shown(*keys), (Rows{{"\\\\srv\\pub\\nuvserver.exe", " "}}));
  // The box keeps only its preset entry, because Enter does not insert the typed text into the
  // drop-down.
  EXPECT_EQ(Entries(Address(keys.get())), QStringList{Q("\\\\srv\\pub")}) << "Enter adds no drop-down entry";
  // Escape closes the dialog as a rejection, still without writing.
  QTest::keyClick(edit, Qt::Key_Escape);
  EXPECT_FALSE(keys->isVisible());
  EXPECT_FALSE(TargetExists());
}

TEST_F(DownloadTaskDlgTest, FailedWriteNamesTheFileAndKeepsTheDialogOpen) {
  // The folder does not exist, so writing the target fails.
  target_ = Path("missing-folder/target.ini");
  auto dialog = Open5(kHttp);
  Click(dialog.get(), r::kConfirm.id);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_TRUE(messages.shown[0].text.contains(QString::fromStdString(target_))) << ShownTexts();
  // The dialog stays open after the failed write, so the user can try again.
  EXPECT_TRUE(dialog->isVisible());
}

TEST_F(DownloadTaskDlgTest, HiddenBrowseButtonPutsTheChosenFolderInTheSavePath) {
  auto dialog = Open5(kHttp);
  // The fixture's folder chooser answers with this path and records the title it was asked with.
  folders.answer = Q("/home/用户/下载");
  Click(dialog.get(), r::kBrowse.id);
  EXPECT_EQ(folders.asked_title, Q("目录选择"));
  EXPECT_EQ(Control<QLineEdit>(dialog.get(), r::kSavePath.id)->text(), Q("/home/用户/下载"));
  // The chosen folder does not flow into added tasks; their save path is still a single space.
  AddAddress(dialog.get(), Q("srv"));
  EXPECT_EQ(Shown(*dialog), (Rows{{"srv/update/nuvclient.exe", " "}})) << "a task added here saves to \" \"";
}

TEST_F(DownloadTaskDlgTest, UpgradePageOpensItModallyWithItsMethodAndSharePath) {
  // The share method reads the AUTOVudNet section, whose one task has no save path key.
  Source("[AUTOVudNet]\nDownLoadCount=1\nUrl0=\\\\old\\a.exe\n");
  // MakeUpgradeDialogOpeners builds openers from the command line; download_tasks opens this
  // dialog modally over the page it is given.
  const ui::UpgradeDialogOpeners open = ui::MakeUpgradeDialogOpeners(CommandLine(Args(5, "s")));
  ASSERT_TRUE(open.download_tasks);
  QWidget page;
  QString caption, address;
  Rows shown;
  // The zero timer fires inside the modal loop, after the dialog is shown. It records what it sees
  // and rejects, so the call below returns.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<Dlg*>(QApplication::activeModalWidget());
    if (!dialog) {
      ADD_FAILURE() << "no download task dialog is open";
      // If no dialog of this class is modal, any other modal widget is closed so the test cannot
      // hang.
      if (QWidget* other = QApplication::activeModalWidget()) other->close();
      return;
    }
    caption = Control<QLabel>(dialog, r::kCaption.id)->text();
    address = Address(dialog)->currentText();
    shown = Shown(*dialog);
    EXPECT_EQ(dialog->parentWidget(), &page);
    dialog->reject();
  });
  // This call blocks until the timer's reject ends the modal loop.
  open.download_tasks(&page, kShare, Gbk("\\\\srv\\升级"));
  EXPECT_EQ(caption, Q("局域网下载路径"));
  EXPECT_EQ(address, Q("\\\\srv\\升级"));
  // The row's save path is empty because the source gave none.
  EXPECT_EQ(shown, (Rows{{"\\\\old\\a.exe", ""}}));
}

}  // namespace
}  // namespace nuv::test
