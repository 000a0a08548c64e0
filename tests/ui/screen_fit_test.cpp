// The windows fit the screen they open on. CTest runs these cases twice: on
// the default offscreen screen, and on a 1280x1024 screen at scale factor 2
// (NUVCONF_TEST_SCALE=2), where the sheet's captions cannot all stand side by
// side.
#include <QHeaderView>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

#include "core/resources/download_task_dlg.h"
#include "ui/downloads/download_task_dlg.h"
#include "ui_test_support.h"

namespace nuv::test {
namespace {

class ScreenFitTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // A run meant for a scale factor fails, rather than pass, without it.
    const QByteArray scale = qgetenv("NUVCONF_TEST_SCALE");
    if (!scale.isEmpty()) {
      ASSERT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), scale.toDouble());
    }
  }
  static bool Scaled() { return !qgetenv("NUVCONF_TEST_SCALE").isEmpty(); }
  static QRect Screen(const QWidget* window) { return window->screen()->availableGeometry(); }
  // Where `widget` lies on the screen.
  static QRect OnScreen(const QWidget* widget) { return {widget->mapToGlobal(QPoint()), widget->size()}; }
  static bool ScrollButtonShown(const QTabBar* bar) {
    for (const QToolButton* button : bar->findChildren<QToolButton*>()) {
      if (button->isVisible()) return true;
    }
    return false;
  }
};

TEST_F(ScreenFitTest, SheetFitsTheScreenAndScrollsTabsThatDoNotFit) {
  auto sheet = OpenSheet({"1", MakeGbkFile("source.ini", ""), "12345678", "e", Path("target.ini")});
  QApplication::processEvents();
  const QRect screen = Screen(sheet.get());
  EXPECT_TRUE(screen.contains(sheet->frameGeometry())) << "sheet " << sheet->frameGeometry().width() << " wide";
  for (const auto& button : {res::config_sheet::kOk, res::config_sheet::kCancel, res::config_sheet::kApply}) {
    EXPECT_TRUE(screen.contains(OnScreen(SheetButton(*sheet, button.id)))) << button.id;
  }

  QTabBar* bar = sheet->tabs()->tabBar();
  const bool captions_fit = bar->sizeHint().width() <= bar->width();
  EXPECT_EQ(ScrollButtonShown(bar), !captions_fit) << "the tab bar scrolls exactly when the captions do not fit";
  if (Scaled()) {
    EXPECT_FALSE(captions_fit) << "at this scale the eight captions need more than the screen";
  }
  // Every tab can be reached, and the selected one is scrolled into view whole.
  for (int i = 0; i < bar->count(); ++i) {
    sheet->SelectTab(i);
    ASSERT_EQ(sheet->tabs()->currentIndex(), i);
    QApplication::processEvents();
    EXPECT_TRUE(bar->rect().contains(bar->tabRect(i))) << bar->tabText(i).toStdString();
  }
  EXPECT_TRUE(messages.shown.empty()) << ShownTexts();
}

TEST_F(ScreenFitTest, DownloadDialogOpensWithBothColumnsWhole) {
  const std::string source = MakeGbkFile("source.ini", "[AUTOHTTP]\nDownLoadCount=1\nUrl0=http://a/x.exe\nSav0=C:\\\n");
  ui::CDownloadTaskDlg dialog(CommandLine({"nuvconf", "2", source, Path("target.ini"), "e"}), 0, "");
  dialog.show();
  QApplication::processEvents();
  EXPECT_TRUE(Screen(&dialog).contains(dialog.frameGeometry()));
  // Its width is what its contents ask for, never Qt's two thirds of the screen.
  EXPECT_GE(dialog.width(), dialog.sizeHint().width());
  const auto* list = Control<QTreeWidget>(&dialog, res::download_task_dlg::kTaskList.id);
  const QHeaderView* header = list->header();
  EXPECT_LE(header->sectionPosition(1) + header->sectionSize(1), list->viewport()->width()) << "the second column is whole";
  EXPECT_GE(header->sectionSize(0) + header->sectionSize(1), 450);
}

}  // namespace
}  // namespace nuv::test
