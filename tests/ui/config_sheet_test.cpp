// The configuration sheet: which tabs it shows, loading every tab before it
// is shown, Apply, Cancel, and the saving faults it reports instead of hiding.
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <cerrno>
#include <cstring>

#include "ui/sheet/etched_banner.h"
#include "ui_test_support.h"

namespace nuv::test {
namespace {

// Keys that show whether a page was loaded: each ticks one box of its page.
constexpr const char* kPageKeys =
    "[proppage1]\nm_checkmemory=1\n"
    "[proppage3]\nm_checkvoice=1\n"
    "[proppage5]\nm_servername=监控中心\nm_report =1\n";
// Pairs a page digit with the number of a box that the loaded source leaves ticked on that page.
struct LoadedMark {
  int digit, control;
};
constexpr LoadedMark kLoadedMarks[] = {{1, 1031}, {5, 1048}, {6, 1053}, {7, 1127}};

// Counts the Show events of the page it watches.
class ShowCounter final : public QObject {
 public:
  // Keeps a reference to a counter owned by the test; the filter is given the watched page as
  // parent, so it is deleted with the page.
  ShowCounter(QObject* parent, int& count) : QObject(parent), count_(count) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show) ++count_;
    // Returning false lets every event, Show included, go on to the page.
    return false;
  }

 private:
  int& count_;
};

class ConfigSheetTest : public UiTest {
 protected:
  // A source with the given stored page list (none when nullptr) and every page's marker keys.
  std::string Source(const char* page_list) {
    std::string text = kPageKeys;
    // The page list is stored as the SERIAL NMBER value of the STRATEGY CONFIGRATIONS section,
    // after the marker keys.
    if (page_list) text += "[STRATEGY CONFIGRATIONS]\nSERIAL NMBER=" + std::string(page_list) + "\n";
    return MakeGbkFile("source.ini", text);
  }
  // Tab texts in tab order, for comparing with the expected page order.
  static std::vector<QString> Captions(const ui::CConfigSheet& sheet) {
    std::vector<QString> captions;
    for (int i = 0; i < sheet.tabs()->count(); ++i) captions.push_back(sheet.tabs()->tabText(i));
    return captions;
  }
  static QCheckBox* Box(const ui::CConfigSheet& sheet, int digit, int number) {
    return Control<QCheckBox>(sheet.page(digit), number);
  }
};

TEST_F(ConfigSheetTest, TabsFollowThePageListAndAreAllLoadedBeforeShowing) {
  struct Case {
    const char* name;
    char mode;
    // Mode "1" takes the list from the command line and mode "2" from the source. For the cases:
    // "51" keeps its order as {5, 1}, "1151" drops repeats, "15$7" stops at "$", and in
    // "1111111115" the "5" is the tenth character, so only {1} remains.
    const char* listed;      // argument position 3 in mode "1"
    const char* stored;      // the source's page list in mode "2"
    std::vector<int> digits;
  };
  const Case cases[] = {
      {"command line, system page first", '1', "51", nullptr, {5, 1}},
      {"a repeated digit is one tab", '1', "1151", nullptr, {1, 5}},
      {"the first other character ends the list", '1', "15$7", nullptr, {1, 5}},
      {"source file list", '2', nullptr, "7615", {7, 6, 1, 5}},
      {"a single page", '2', nullptr, "6", {6}},
      {"only nine characters count", '2', nullptr, "1111111115", {1}},
  };
  const std::map<int, const char*> captions = {{1, "扫描配置"}, {5, "系统配置"}, {6, "通讯管理配置"}, {7, "管理配置"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string source = Source(c.stored);
    const std::string target = Path("target.ini");
    // The argument orders differ: mode "1" is source, list, "e", target; mode "2" is source,
    // target, "e".
    auto sheet = c.mode == '1' ? OpenSheet({"1", source, c.listed, "e", target}) : OpenSheet({"2", source, target, "e"});
    EXPECT_EQ(sheet->windowTitle(), Q("高级配制"));
    EXPECT_EQ(sheet->pageDigits(), c.digits);
    std::vector<QString> expected;
    for (int digit : c.digits) expected.push_back(Q(captions.at(digit)));
    EXPECT_EQ(Captions(*sheet), expected);
    EXPECT_EQ(sheet->tabs()->currentIndex(), sheet->tabs()->count() - 1) << "opens on the last tab";
    // Every page that is a tab must show its marker box ticked, proving it was loaded even though
    // only the last tab was in view.
    for (const LoadedMark& mark : kLoadedMarks) {
      if (sheet->page(mark.digit)) {
        EXPECT_TRUE(Box(*sheet, mark.digit, mark.control)->isChecked()) << mark.digit;
      }
    }
    EXPECT_FALSE(SheetButton(*sheet, res::config_sheet::kApply.id)->isEnabled()) << "loading is no command";
  }
}

TEST_F(ConfigSheetTest, EveryTabCaptionIsShownWhole) {
  // "12345678" asks for every digit, giving the widest tab bar; each tab's rectangle must fit
  // inside the bar.
  auto sheet = OpenSheet({"1", Source(nullptr), "12345678", "e", Path("target.ini")});
  const QTabBar* bar = sheet->tabs()->tabBar();
  for (int i = 0; i < bar->count(); ++i) {
    EXPECT_TRUE(bar->rect().contains(bar->tabRect(i))) << bar->tabText(i).toStdString();
  }
}

TEST_F(ConfigSheetTest, NoPageNamedMeansNoTab) {
  const std::string source = Source(nullptr);
  const std::string target = Path("target.ini");
  // In the first line the source has no stored page list. In the second, the target path in
  // position 3 is read as the list and its first character ends it. In the third, "$15" ends at
  // once. In the fourth, there is no list at all.
  const std::vector<std::vector<std::string>> command_lines = {
      {"2", source, target, "e"},          // no stored page list: "$"
      {"1", source, target},               // mode "1" reads the target path as its page list
      {"1", source, "$15", "e", target},
      {"1", source},
  };
  for (const auto& args : command_lines) {
    // The sheet is built directly and never shown, with the program name put in front of the
    // arguments as a real command line has.
    ui::CConfigSheet sheet(CommandLine([&] {
      auto all = args;
      all.insert(all.begin(), "nuvconf");
      return all;
    }()), ui::CreatePage);
    // The argument count identifies which command line failed.
    EXPECT_FALSE(sheet.hasPages()) << args.size();
  }
}

TEST_F(ConfigSheetTest, ApplyIsEnabledByACommandAndSavesEveryTabInListOrder) {
  const std::string source = Source(nullptr);
  const std::string target = Path("target.ini");
  auto sheet = OpenSheet({"1", source, "15", "e", target});
  EXPECT_EQ(sheet->notSavableLine(), nullptr) << "this command line can save";
  QPushButton* apply = SheetButton(*sheet, res::config_sheet::kApply.id);
  EXPECT_FALSE(apply->isEnabled());
  // The first tab is page 1, since the list is "15".
  sheet->tabs()->setCurrentIndex(0);
  ClickButton(Box(*sheet, 1, 1012));
  EXPECT_TRUE(apply->isEnabled());

  apply->click();
  EXPECT_TRUE(sheet->isVisible()) << "Apply keeps the sheet open";
  EXPECT_FALSE(apply->isEnabled());
  EXPECT_TRUE(messages.shown.empty()) << ShownTexts();
  // Sections follow the list order "15": page 1 as proppage1, then page 5 as proppage3. The
  // source's proppage5 keys are not written because no page 6 or 7 tab exists.
  EXPECT_EQ(ReadFile(target),
            IniSection("STRATEGY CONFIGRATIONS", {{"SERIAL NMBER", "15"}}) +
                IniSection("proppage1", {{"allfileext", "0"},
                                         {"specialfileext", "0"},
                                         {"progofficefileext", "0"},
                                         {"m_checkbackup", "1"},
                                         {"m_checkzipfile", "0"},
                                         {"m_checkboot", "0"},
                                         {"m_checkmailbox", "0"},
                                         {"m_checkmemory", "1"},
                                         {"m_checkkillnet", "0"},
                                         {"m_scan", "0"},
                                         {"m_checkunknowmacro", "0"}}) +
                IniSection("proppage3", {{"m_checkaddright", "0"},
                                         {"m_path", ""},
                                         {"m_checkreport", "0"},
                                         {"m_editlong", "0"},
                                         {"m_checkvoice", "1"},
                                         {"m_checkstartsystem", "0"},
                                         {"m_english", "0"}}));
}

// "15$7" yields tabs 1 and 5, yet the list is copied into the target exactly as stored.
TEST_F(ConfigSheetTest, SourcePageListIsCopiedAsStoredAndOnlyTabsAreSaved) {
  const std::string source = Source("15$7");
  const std::string target = Path("target.ini");
  auto sheet = OpenSheet({"2", source, target, "e"});
  Press(*sheet, res::config_sheet::kOk.id);
  EXPECT_FALSE(sheet->isVisible());
  EXPECT_EQ(Value(target, "STRATEGY CONFIGRATIONS", "SERIAL NMBER"), "15$7");
  EXPECT_EQ(Value(target, "proppage1", "m_checkmemory"), "1");
  EXPECT_EQ(Value(target, "proppage3", "m_checkvoice"), "1");
  // The key's trailing space is part of the name page 7 reads.
  EXPECT_EQ(Value(target, "proppage5", "m_report "), std::nullopt) << "page 7 is past the list's end";
}

TEST_F(ConfigSheetTest, CancelWritesNothing) {
  const std::string target = Path("target.ini");
  auto sheet = OpenSheet({"1", Source(nullptr), "17", "e", target});
  // Page 7 is a tab here because of list "17"; the edit must still not reach the disk.
  ClickButton(Box(*sheet, 7, 1006));
  Press(*sheet, res::config_sheet::kCancel.id);
  EXPECT_FALSE(sheet->isVisible());
  EXPECT_EQ(sheet->result(), QDialog::Rejected);
  EXPECT_FALSE(std::filesystem::exists(target));
}

TEST_F(ConfigSheetTest, CommandLineThatCannotSaveSaysSoOnce) {
  // Relative paths land in the temporary folder.
  const std::filesystem::path previous = std::filesystem::current_path();
  // The working directory is put back at the end of the test.
  std::filesystem::current_path(dir());
  const std::string source = Source("15");
  // The first line has no target after "e", so "15" is both the page list and the only candidate
  // for a target. The second, in mode "2", has no fourth argument.
  const std::vector<std::vector<std::string>> command_lines = {
      {"1", "source.ini", "15", "e"},  // five arguments: position 3 is the page list and the target
      {"2", "source.ini", "target.ini"},
  };
  for (const auto& args : command_lines) {
    // The count includes the program name, so the first line reads as five arguments.
    SCOPED_TRACE(args[0] + " with " + std::to_string(args.size() + 1) + " arguments");
    messages.shown.clear();
    auto sheet = OpenSheet(args);
    ASSERT_TRUE(sheet->hasPages());
    // Said beside the buttons from the opening on, before any edit.
    QLabel* line = sheet->notSavableLine();
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->isVisible());
    EXPECT_EQ(line->text(), Q(res::config_sheet::kNotSavableLine.data()));
    QWidget* ok = SheetButton(*sheet, res::config_sheet::kOk.id);
    // Both boxes are in sheet coordinates: the line must end left of OK and overlap OK's row band.
    const QRect line_box(line->mapTo(sheet.get(), QPoint()), line->size());
    const QRect ok_box(ok->mapTo(sheet.get(), QPoint()), ok->size());
    EXPECT_LE(line_box.right(), ok_box.left());
    EXPECT_TRUE(line_box.intersects(QRect(0, ok_box.top(), sheet->width(), ok_box.height()))) << "in the button row";
    EXPECT_TRUE(messages.shown.empty()) << ShownTexts();

    // An edit on page 5 neither enables Apply nor lets Apply save; OK then shows a single warning
    // and closes the sheet.
    ClickButton(Box(*sheet, 5, 1048));
    EXPECT_FALSE(SheetButton(*sheet, res::config_sheet::kApply.id)->isEnabled()) << "Apply stays disabled";
    Press(*sheet, res::config_sheet::kApply.id);
    Press(*sheet, res::config_sheet::kOk.id);
    ASSERT_EQ(messages.shown.size(), 1u) << ShownTexts();
    EXPECT_EQ(messages.shown[0].title, Q("Orvane"));
    EXPECT_TRUE(messages.shown[0].text.contains(Q("不能保存"))) << ShownTexts();
    EXPECT_FALSE(sheet->isVisible());
    // Neither the page list "15" nor the relative target name may have been created as a file.
    EXPECT_FALSE(std::filesystem::exists(dir() / "15"));
    EXPECT_FALSE(std::filesystem::exists(dir() / "target.ini"));
  }
  std::filesystem::current_path(previous);
}

TEST_F(ConfigSheetTest, FailedCommitKeepsTheSheetOpenWithEveryEdit) {
  // The folder does not exist yet, so the commit fails with ENOENT, and the message must carry
  // both the path and the system's text for that error.
  const std::string folder = Path("not-yet");
  const std::string target = folder + "/target.ini";
  auto sheet = OpenSheet({"1", Source(nullptr), "1", "e", target});
  ClickButton(Box(*sheet, 1, 1014));
  Press(*sheet, res::config_sheet::kOk.id);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_TRUE(messages.shown[0].text.contains(QString::fromStdString(target))) << ShownTexts();
  EXPECT_TRUE(messages.shown[0].text.contains(QString::fromLocal8Bit(std::strerror(ENOENT)))) << ShownTexts();
  EXPECT_TRUE(sheet->isVisible());
  // The ticked box survives the failed OK, so a second OK can save the same edit.
  EXPECT_TRUE(Box(*sheet, 1, 1014)->isChecked());

  // Once the folder exists the same OK saves the edit.
  std::filesystem::create_directory(folder);
  Press(*sheet, res::config_sheet::kOk.id);
  EXPECT_FALSE(sheet->isVisible());
  EXPECT_EQ(Value(target, "proppage1", "m_checkkillnet"), "1");
}

TEST_F(ConfigSheetTest, RefusedTakeKeepsTheUserOnThePage) {
  const std::string target = Path("target.ini");
  // List "51" opens on index 1, page 1; index 0 is page 5, whose field 1021 refuses text.
  auto sheet = OpenSheet({"1", Source(nullptr), "51", "e", target});
  ASSERT_EQ(sheet->tabs()->currentIndex(), 1);
  sheet->tabs()->setCurrentIndex(0);
  auto* size = Control<QLineEdit>(sheet->page(5), 1021);
  size->setFocus();
  // Typing "x" warns at once, which is the first message.
  QTest::keyClicks(size, QStringLiteral("x"));
  ASSERT_EQ(messages.shown.size(), 1u);

  sheet->tabs()->setCurrentIndex(1);
  EXPECT_EQ(sheet->tabs()->currentIndex(), 0) << "leaving the page is refused";
  EXPECT_EQ(messages.shown.size(), 2u);

  Press(*sheet, res::config_sheet::kOk.id);
  EXPECT_EQ(messages.shown.size(), 3u);
  EXPECT_TRUE(sheet->isVisible());
  EXPECT_EQ(sheet->tabs()->currentIndex(), 0);
  EXPECT_FALSE(std::filesystem::exists(target));

  // Removing the typed "x" leaves the field as loaded, and it is then saved as "0".
  QTest::keyClick(size, Qt::Key_End);
  QTest::keyClick(size, Qt::Key_Backspace);
  sheet->tabs()->setCurrentIndex(1);
  EXPECT_EQ(sheet->tabs()->currentIndex(), 1);
  Press(*sheet, res::config_sheet::kOk.id);
  EXPECT_FALSE(sheet->isVisible()) << ShownTexts();
  EXPECT_EQ(Value(target, "proppage3", "m_editlong"), "0");
}

TEST_F(ConfigSheetTest, CtrlTabAndCtrlPageDownSwitchTabsRoundAndBack) {
  // The stored prompt time 5 lies within 0 to 30, so the mail page takes and no warning is
  // expected.
  const std::string source = MakeGbkFile("source.ini", "[mail filtration]\nm_time=5\n");
  auto sheet = OpenSheet({"1", source, "357", "e", Path("target.ini")});
  ASSERT_TRUE(Activate(sheet.get()));
  sheet->tabs()->setCurrentIndex(0);
  Control<QLineEdit>(sheet->page(3), 1042)->setFocus();
  const struct {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int step;
  } keys[] = {
      {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, 1},
      {"Ctrl+Shift+Tab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, -1},
      {"Ctrl+PgDn", Qt::Key_PageDown, Qt::ControlModifier, 1},
      {"Ctrl+PgUp", Qt::Key_PageUp, Qt::ControlModifier, -1},
  };
  for (const auto& k : keys) {
    SCOPED_TRACE(k.name);
    // Three presses go round the three tabs, wrapping at the end.
    for (int press = 1; press <= 3; ++press) {
      // Keys go to whatever widget has focus, since focus may move as tabs change.
      QTest::keyClick(QApplication::focusWidget(), k.key, k.modifiers);
      // With three tabs starting at index 0, step 1 gives 1, 2, 0 and step -1 gives 2, 1, 0, so
      // each key ends back on index 0 for the next.
      EXPECT_EQ(sheet->tabs()->currentIndex(), (3 + press * k.step) % 3);
    }
  }
  EXPECT_TRUE(messages.shown.empty()) << ShownTexts();
}

// Every way of leaving a page checks it while it is still the page in view:
// the warning opens over it, and the user is back in the refused field with
// its text selected. The sheet switches only once the page is taken.
TEST_F(ConfigSheetTest, LeavingAPageChecksItWhileItIsStillInView) {
  const std::string source = MakeGbkFile("source.ini", "[mail filtration]\nm_time=5\n");
  const std::string target = Path("target.ini");
  using Sheet = ui::CConfigSheet;
  // Builds a leave action that sends a key with modifiers to the focused widget.
  const auto key = [](Qt::Key k, Qt::KeyboardModifiers modifiers) {
    return [=](Sheet&) { QTest::keyClick(QApplication::focusWidget(), k, modifiers); };
  };
  const struct {
    const char* name;
    std::function<void(Sheet&)> leave;
    bool asks_first;  // the sheet sees the request before the tab widget switches
  } ways[] = {
      {"Ctrl+Tab", key(Qt::Key_Tab, Qt::ControlModifier), true},
      {"Ctrl+Shift+Tab", key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier), true},
      {"Ctrl+PgDn", key(Qt::Key_PageDown, Qt::ControlModifier), true},
      {"Ctrl+PgUp", key(Qt::Key_PageUp, Qt::ControlModifier), true},
      {"a click on another tab",
       [](Sheet& sheet) {
         QTabBar* bar = sheet.tabs()->tabBar();
         QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(1).center());
       },
       true},
      // The tab bar switches first; the sheet goes back before anything is
      // painted, so the user still never sees the other page.
      {"an arrow key on the tab bar",
       [](Sheet& sheet) {
         sheet.tabs()->tabBar()->setFocus();
         QTest::keyClick(sheet.tabs()->tabBar(), Qt::Key_Right);
       },
       false},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    messages.shown.clear();
    auto sheet = OpenSheet({"1", source, "357", "e", target});
    ASSERT_TRUE(Activate(sheet.get()));
    sheet->tabs()->setCurrentIndex(0);
    QWidget* mail = sheet->page(3);
    auto* time = Control<QLineEdit>(mail, 1042);
    // 45 is outside 0 to 30, so taking the mail page refuses it.
    TypeOver(time, Q("45"));

    int shown_elsewhere = 0;
    for (int digit : {5, 7}) {
      // Counts Show events of pages 5 and 7 in one shared counter; each filter is parented to its
      // page.
      sheet->page(digit)->installEventFilter(new ShowCounter(sheet->page(digit), shown_elsewhere));
    }
    bool in_view_at_warning = false;
    // Runs as the warning opens, recording whether the mail page is still current and visible and
    // the other pages are hidden.
    messages.on_warn = [&] {
      in_view_at_warning = sheet->tabs()->currentWidget() == mail && mail->isVisible() &&
                           !sheet->page(5)->isVisible() && !sheet->page(7)->isVisible();
    };
    way.leave(*sheet);
    messages.on_warn = nullptr;

    ASSERT_EQ(messages.shown.size(), 1u) << ShownTexts();
    EXPECT_EQ(messages.shown[0].text, Q("提示处理时间必须是 0 到 30 之间的整数。"));
    EXPECT_TRUE(in_view_at_warning);
    // With the arrow key the tab bar has already switched, so a Show elsewhere is allowed there
    // and counted only for the other ways.
    if (way.asks_first) {
      EXPECT_EQ(shown_elsewhere, 0) << "no other page was shown, even for a moment";
    }
    EXPECT_EQ(sheet->tabs()->currentIndex(), 0);
    EXPECT_TRUE(mail->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), time) << "back in the refused field";
    // The whole refused value is selected, ready to be typed over.
    EXPECT_EQ(time->selectedText(), Q("45"));

    // Once the value is one the page takes, the same way leaves it.
    TypeOver(time, Q("30"));
    // The refusal moved focus back to the field, so the arrow way must refocus the tab bar.
    if (std::string(way.name).find("arrow") != std::string::npos) sheet->tabs()->tabBar()->setFocus();
    way.leave(*sheet);
    // Any index but 0 passes, since the ways move in different directions.
    EXPECT_NE(sheet->tabs()->currentIndex(), 0);
    EXPECT_EQ(messages.shown.size(), 1u) << ShownTexts();
  }
  EXPECT_FALSE(std::filesystem::exists(target));
}

TEST_F(ConfigSheetTest, OpeningTakesEveryTabButTheLastAsLeavingItDoes) {
  // allfileext=3 ticks no button of the scan page's one-button group; taken
  // back that is "no button", stored as "0", whatever the tab order.
  const std::string source = MakeGbkFile("source.ini", "[proppage1]\nallfileext=3\n[proppage3]\nm_editlong=7\n");
  for (const char* list : {"15", "51"}) {
    SCOPED_TRACE(list);
    const std::string target = Path(std::string("target") + list + ".ini");
    auto sheet = OpenSheet({"1", source, list, "e", target});
    // Both orders open on index 1, and no take along the way warns.
    EXPECT_EQ(sheet->tabs()->currentIndex(), 1);
    EXPECT_TRUE(messages.shown.empty()) << ShownTexts();
    Press(*sheet, res::config_sheet::kOk.id);
    EXPECT_FALSE(sheet->isVisible()) << ShownTexts();
    // The stored 3 matches no button, so it is taken back as "0" whichever tab is loaded last.
    EXPECT_EQ(Value(target, "proppage1", "allfileext"), "0");
    EXPECT_EQ(Value(target, "proppage3", "m_editlong"), "7");
  }
}

TEST_F(ConfigSheetTest, OpeningStopsOnATabWhoseStoredValueItsTakeRefuses) {
  // The mail page refuses a prompt time outside 0 to 30 when it is left.
  const std::string source =
      MakeGbkFile("source.ini", "[mail filtration]\nm_time=45\n[proppage3]\nm_checkvoice=1\n[proppage5]\nm_report =1\n");
  const std::string target = Path("target.ini");
  // Page 3 is index 0; its stored 45 is refused when opening takes it, so the sheet stops there
  // with one warning.
  auto sheet = OpenSheet({"1", source, "357", "e", target});
  EXPECT_EQ(sheet->tabs()->currentIndex(), 0) << "the sheet opens on the refusing page";
  ASSERT_EQ(messages.shown.size(), 1u) << ShownTexts();
  EXPECT_EQ(messages.shown[0].text, Q("提示处理时间必须是 0 到 30 之间的整数。"));
  EXPECT_TRUE(Box(*sheet, 5, 1048)->isChecked()) << "the tabs after it are loaded all the same";
  EXPECT_TRUE(Box(*sheet, 7, 1127)->isChecked());

  Press(*sheet, res::config_sheet::kOk.id);
  EXPECT_TRUE(sheet->isVisible()) << "OK takes the refusing page first";
  EXPECT_FALSE(std::filesystem::exists(target));
  // The text is set directly and OK takes the page again, so no further typing is needed.
  Control<QLineEdit>(sheet->page(3), 1042)->setText(Q("30"));
  Press(*sheet, res::config_sheet::kOk.id);
  EXPECT_FALSE(sheet->isVisible()) << ShownTexts();
  EXPECT_EQ(Value(target, "mail filtration", "m_time"), "30");
  EXPECT_EQ(Value(target, "proppage3", "m_checkvoice"), "1");
}

// Opaque pixels of `color` (to 8 bits a channel) in `image`.
int CountColor(const QImage& image, const QColor& color) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    // QImage::pixel returns ARGB and QColor::rgb is always fully opaque, so only opaque pixels of
    // that color match.
    for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == color.rgb();
  }
  return count;
}

TEST_F(ConfigSheetTest, EtchedBannerSitsLeftOfOkAndIsDrawnOnlyWithText) {
  auto sheet = OpenSheet({"1", Source(nullptr), "1", "e", Path("target.ini")});
  auto* banner = sheet->findChild<ui::EtchedBanner*>();
  ASSERT_NE(banner, nullptr);
  const QColor light = banner->palette().color(QPalette::Light);
  const QColor dark = banner->palette().color(QPalette::Dark);
  // The two colors must differ, or the shadow and highlight counts could not be told apart.
  ASSERT_NE(light, dark);

  QImage empty = banner->grab().toImage();
  // With no text set, the banner draws no shadow pixels.
  EXPECT_EQ(CountColor(empty, dark), 0);

  sheet->SetBannerText(Q("Orvane杀毒"));
  // The events are processed first, so the grab sees the banner at its new size.
  QApplication::processEvents();  // the button row takes the banner's new size
  const QImage drawn = banner->grab().toImage();
  EXPECT_GT(CountColor(drawn, dark), 50);
  EXPECT_GT(CountColor(drawn, light), 10) << "the highlight copy shows right of and below the shadow";

  QWidget* ok = SheetButton(*sheet, res::config_sheet::kOk.id);
  const QRect banner_box(banner->mapTo(sheet.get(), QPoint()), banner->size());
  const QRect ok_box(ok->mapTo(sheet.get(), QPoint()), ok->size());
  const QRect tabs_box(sheet->tabs()->mapTo(sheet.get(), QPoint()), sheet->tabs()->size());
  // The banner lines up with the tabs' left edge, ends left of OK, and overlaps OK vertically.
  EXPECT_EQ(banner_box.left(), tabs_box.left());
  EXPECT_LE(banner_box.right(), ok_box.left());
  EXPECT_GT(banner_box.bottom(), ok_box.top());
  EXPECT_LT(banner_box.top(), ok_box.bottom());
  EXPECT_GE(banner->width(), banner->sizeHint().width()) << "the banner text is not cut";
}

}  // namespace
}  // namespace nuv::test
