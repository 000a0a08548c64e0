// The keyboard as in the platform's dialogs: a radio group is one Tab stop,
// on its ticked button, and the push button with the focus shows a frame
// that the default button alone does not.
#include <QImage>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "core/resources/realtime_page.h"
#include "core/resources/system_page.h"
#include "core/resources/task_page.h"
#include "core/resources/timer_dlg.h"
#include "core/resources/upgrade_page.h"
#include "ui/pages/upgrade/timer_dlg.h"
#include "ui_test_support.h"

namespace nuv::test {
namespace {

class KeyboardTest : public UiTest {
 protected:
  // The sheet on page `digit` alone, its source holding `source_text`.
  std::unique_ptr<QWidget> Sheet(int digit, std::string_view source_text) {
    return OpenSheet({"1", MakeGbkFile("source.ini", source_text), std::to_string(digit), "e", Path("target.ini")});
  }

  // The controls Tab visits going once round the active window, from its focus.
  static std::vector<QWidget*> TabRound(QWidget* window) {
    if (!QApplication::focusWidget()) QTest::keyClick(window, Qt::Key_Tab);
    QWidget* start = QApplication::focusWidget();
    std::vector<QWidget*> visited;
    for (QWidget* now = start; now && visited.size() < 200; now = QApplication::focusWidget()) {
      if (!visited.empty() && now == start) break;
      visited.push_back(now);
      QTest::keyClick(now, Qt::Key_Tab);
    }
    return visited;
  }

  // The numbers among `group` that a round of Tab visits, in visiting order.
  static std::vector<int> StopsIn(QWidget* window, const std::vector<int>& group) {
    std::vector<int> stops;
    for (QWidget* widget : TabRound(window)) {
      const int number = widget->objectName().toInt();
      if (std::find(group.begin(), group.end(), number) != group.end()) stops.push_back(number);
    }
    return stops;
  }
};

TEST_F(KeyboardTest, RadioGroupIsOneTabStopOnItsTickedButton) {
  namespace sp = res::system_page;
  namespace up = res::upgrade_page;
  namespace tp = res::task_page;
  namespace rp = res::realtime_page;
  namespace td = res::timer_dlg;
  struct Case {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> open;
    std::vector<int> group;  // in index order; a file ticks one after the first
  };
  // HTTP with a proxy: the connection buttons are enabled for HTTP only.
  const std::string upgrade = "[NuvNet]\nDownLoad=0\nInternet=2\nTimer=2\n";
  const Case cases[] = {
      {"system page language", [&] { return Sheet(5, "[proppage3]\nm_english=0\n"); }, {sp::kChinese.id, sp::kEnglish.id}},
      {"upgrade page method", [&] { return Sheet(4, "[NuvNet]\nDownLoad=1\n"); },
       {up::kHttp.id, up::kFtp.id, up::kLanShare.id}},
      {"upgrade page connection", [&] { return Sheet(4, upgrade); }, {up::kDialUp.id, up::kBrowser.id, up::kProxy.id}},
      {"task page scan kind", [&] { return Sheet(8, "[proppage4]\nm_checktimeon=1\nm_radioscanontime=1\n"); },
       {tp::kCheck.id, tp::kClean.id}},
      {"real-time share rule",
       [&] { return Sheet(2, "[proppage2]\nm_start_protect_sharepath=1\nm_stop_extrafile_write_sharepath=1\n"); },
       {rp::kOnlyListed.id, rp::kForbidListed.id}},
      {"upgrade timer kind",
       [&] {
         auto dialog = std::make_unique<ui::CTimerDlg>(
             CommandLine({"nuvconf", "2", MakeGbkFile("source.ini", upgrade), Path("target.ini"), "e"}));
         dialog->show();
         return std::unique_ptr<QWidget>(std::move(dialog));
       },
       {td::kNoFixedTime.id, td::kDaily.id, td::kWeekly.id, td::kMonthly.id}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<QWidget> window = c.open();
    ASSERT_TRUE(Activate(window.get()));
    int ticked = 0;
    for (int number : c.group) {
      if (Control<QRadioButton>(window.get(), number)->isChecked()) ticked = number;
    }
    ASSERT_NE(ticked, 0) << "the file ticks a button";
    ASSERT_NE(ticked, c.group.front()) << "a case that tells the ticked button from the first";
    EXPECT_EQ(StopsIn(window.get(), c.group), std::vector<int>{ticked});

    // The user ticks another one: Tab lands there from then on. (The real-time
    // page opens the rule's extension list then; the user closes it.)
    const int other = ticked == c.group.back() ? c.group.front() : c.group.back();
    QTimer::singleShot(0, [] {
      if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    ClickButton(Control<QRadioButton>(window.get(), other));
    ASSERT_TRUE(Activate(window.get()));
    ASSERT_TRUE(Control<QRadioButton>(window.get(), other)->isChecked());
    EXPECT_EQ(StopsIn(window.get(), c.group), std::vector<int>{other});
  }
}

// Pixels of `colour` in `image`, leaving out a border of `margin` pixels.
int CountInside(const QImage& image, QRgb colour, int margin) {
  int count = 0;
  for (int y = margin; y < image.height() - margin; ++y) {
    for (int x = margin; x < image.width() - margin; ++x) count += image.pixel(x, y) == colour;
  }
  return count;
}

TEST_F(KeyboardTest, FocusedButtonShowsAFrameTheDefaultButtonLacks) {
  auto sheet = OpenSheet({"1", MakeGbkFile("source.ini", ""), "5", "e", Path("target.ini")});
  ASSERT_TRUE(Activate(sheet.get()));
  QPushButton* ok = SheetButton(*sheet, res::config_sheet::kOk.id);
  const QRgb text = ok->palette().color(QPalette::ButtonText).rgb();
  const int margin = 3;  // the bevel and the default button's outline

  // Focus in a page field: OK is the default button, with no focus.
  Control<QWidget>(sheet->page(5), res::system_page::kSize.id)->setFocus();
  ASSERT_TRUE(ok->isDefault());
  ASSERT_FALSE(ok->hasFocus());
  const QImage default_only = ok->grab().toImage();
  ok->setDefault(false);
  const QImage plain = ok->grab().toImage();
  ok->setDefault(true);

  ok->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(ok->hasFocus());
  ASSERT_TRUE(ok->isDefault());
  const QImage focused = ok->grab().toImage();

  const int inner_perimeter = 2 * (ok->width() + ok->height()) - 8 * margin;
  const int plain_count = CountInside(plain, text, margin);
  EXPECT_GT(CountInside(focused, text, margin) - plain_count, inner_perimeter / 3)
      << "the focus adds a dotted frame inside the button";
  EXPECT_LT(std::abs(CountInside(default_only, text, margin) - plain_count), inner_perimeter / 10)
      << "being the default draws no such frame";
  EXPECT_NE(default_only, plain) << "the default button is marked all the same";
}

}  // namespace
}  // namespace nuv::test
