// Every window realises its data in core/resources: each control exists with
// its kind, text and visibility, and no numbered control exists beyond it.
// Every page binds its model's rows to controls of its template, and every
// numbered control that holds a value has a row: a control added without a
// row, or a row whose control was renumbered, fails here. The laid-out page
// holds its template size with no control over another.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <functional>
#include <map>
#include <set>

#include "core/pages/general/communication_settings.h"
#include "core/pages/general/management_settings.h"
#include "core/pages/general/scan_settings.h"
#include "core/pages/general/system_settings.h"
#include "core/pages/protection/extension_list.h"
#include "core/pages/protection/mail_settings.h"
#include "core/pages/protection/realtime_settings.h"
#include "core/pages/upgrade/task_settings.h"
#include "core/pages/upgrade/upgrade_settings.h"
#include "core/resources/about_dlg.h"
#include "core/resources/communication_page.h"
#include "core/resources/download_task_dlg.h"
#include "core/resources/mail_page.h"
#include "core/resources/main_dlg.h"
#include "core/resources/management_page.h"
#include "core/resources/realtime_page.h"
#include "core/resources/scan_page.h"
#include "core/resources/system_page.h"
#include "core/resources/task_page.h"
#include "core/resources/timer_dlg.h"
#include "core/resources/upgrade_page.h"
#include "template_check.h"
#include "ui/app/about_dlg.h"
#include "ui/app/main_dlg.h"
#include "ui/app/page_factory.h"
#include "ui/downloads/download_task_dlg.h"
#include "ui/pages/protection/ext_list_dlg.h"
#include "ui/pages/upgrade/timer_dlg.h"
#include "ui/widgets/dialog_units.h"
#include "ui/widgets/gbk_text.h"
#include "ui_test_support.h"

namespace nuv::test {
namespace {

// Collects every control number from the settings type's rows into `extra`. Callers can pass
// numbers the page binds outside its rows, and duplicates collapse in the set.
template <class Settings>
std::set<int> RowControls(std::set<int> extra = {}) {
  for (const auto& row : Settings::kRows) {
    for (int id : row.controls) extra.insert(id);
  }
  return extra;
}

std::set<int> Ids(std::initializer_list<res::Control> controls) {
  std::set<int> ids;
  for (const res::Control& control : controls) ids.insert(control.id);
  return ids;
}

// One page's expectation: the controls that must exist and be bound, plus value controls allowed
// to stay unbound.
struct PageBinding {
  int digit;
  const res::DialogTemplate& tmpl;
  std::set<int> bound;    // the rows' controls and the page's other bound controls
  std::set<int> unbound;  // value controls bound to nothing on purpose
};

// One row per page.
const PageBinding kPages[] = {
    {1, res::scan_page::kTemplate, RowControls<ScanSettings>(), {}},
    {2, res::realtime_page::kTemplate, RowControls<RealtimeSettings>(), {}},
    {3, res::mail_page::kTemplate, RowControls<MailSettings>(), {}},
    // The "start-up upgrade" box is never shown.
    {4, res::upgrade_page::kTemplate, RowControls<UpgradeSettings>(), Ids({res::upgrade_page::kUpgradeAtStart})},
    // The language buttons have their own encoding; the file name is read only.
    {5, res::system_page::kTemplate,
     RowControls<SystemSettings>({SystemSettings::kLanguageButtons[0], SystemSettings::kLanguageButtons[1],
                                  SystemSettings::kFilenameLabel}),
     Ids({res::system_page::kUserRights})},
    {6, res::communication_page::kTemplate, RowControls<CommunicationSettings>(), {}},
    {7, res::management_page::kTemplate, RowControls<ManagementSettings>(), {}},
    // The date position is written after the path list, which has keys "a" to "z".
    {8, res::task_page::kTemplate,
     RowControls<TaskSettings>({TaskSettings::kDateRow.controls.front(), res::task_page::kPathList.id}), {}},
};

// Only these kinds of widget count as holding a value. Labels, group boxes and push buttons are
// never required to have a row.
bool HoldsAValue(const QWidget* widget) {
  return qobject_cast<const QCheckBox*>(widget) || qobject_cast<const QRadioButton*>(widget) ||
         qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget) ||
         qobject_cast<const QListWidget*>(widget);
}

// One command line shared by every page and dialog created in this file.
const CommandLine kArgs({"nuvconf", "1", "source.ini", "12345678", "e", "target.ini"});

// Only numbered template controls are collected. Unnumbered ones cannot be found by number on the
// page.
std::set<int> TemplateIds(const res::DialogTemplate& tmpl) {
  std::set<int> ids;
  for (const res::Control& control : tmpl.controls) {
    if (control.numbered()) ids.insert(control.id);
  }
  return ids;
}

// Checks both directions: each bound number is in the template and exists on the page, and each
// numbered value widget on the page is bound or listed as unbound.
TEST(PageBindingTest, EveryRowHasItsControlAndEveryValueControlItsRow) {
  for (const PageBinding& binding : kPages) {
    SCOPED_TRACE(binding.digit);
    std::unique_ptr<ui::SettingsPage> page = ui::CreatePage(binding.digit, kArgs);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->templateId(), binding.tmpl.id);
    EXPECT_EQ(page->caption(), ui::Text(binding.tmpl.caption));
    const std::set<int> in_template = TemplateIds(binding.tmpl);
    for (int number : binding.bound) {
      EXPECT_TRUE(in_template.count(number)) << "row control " << number << " is not in the template";
      EXPECT_NE(ui::FindNumbered<QWidget>(page.get(), number), nullptr) << "row control " << number << " missing";
    }
    // Object names that do not parse as integers are skipped; `toInt` reports this through
    // `numbered`.
    for (const QWidget* widget : page->findChildren<QWidget*>()) {
      bool numbered = false;
      const int number = widget->objectName().toInt(&numbered);
      if (!numbered || !HoldsAValue(widget)) continue;
      EXPECT_TRUE(binding.bound.count(number) || binding.unbound.count(number)) << "control " << number << " has no row";
    }
  }
}

// Every page and dialog, shown, against its template.
struct WindowCase {
  const char* name;
  const res::DialogTemplate& tmpl;
  std::function<std::unique_ptr<QWidget>()> open;
};

// Returns the settings page as a plain widget, so it fits the `open` signature shared with the
// dialogs.
std::unique_ptr<QWidget> Page(int digit) { return ui::CreatePage(digit, kArgs); }

const WindowCase kWindows[] = {
    {"scan page", res::scan_page::kTemplate, [] { return Page(1); }},
    {"real-time page", res::realtime_page::kTemplate, [] { return Page(2); }},
    {"mail page", res::mail_page::kTemplate, [] { return Page(3); }},
    {"upgrade page", res::upgrade_page::kTemplate, [] { return Page(4); }},
    {"system page", res::system_page::kTemplate, [] { return Page(5); }},
    {"communication page", res::communication_page::kTemplate, [] { return Page(6); }},
    {"management page", res::management_page::kTemplate, [] { return Page(7); }},
    {"task page", res::task_page::kTemplate, [] { return Page(8); }},
    {"extension list 0", GetExtListVariant(0).window, [] { return std::make_unique<ui::CExtListDlg>(kArgs, 0); }},
    {"extension list 1", GetExtListVariant(1).window, [] { return std::make_unique<ui::CExtListDlg>(kArgs, 1); }},
    {"extension list 2", GetExtListVariant(2).window, [] { return std::make_unique<ui::CExtListDlg>(kArgs, 2); }},
    {"extension list 3", GetExtListVariant(3).window, [] { return std::make_unique<ui::CExtListDlg>(kArgs, 3); }},
    {"upgrade timer", res::timer_dlg::kTemplate, [] { return std::make_unique<ui::CTimerDlg>(kArgs); }},
    // With no download method its caption is the template's own.
    {"download tasks", res::download_task_dlg::kTemplate,
     [] { return std::make_unique<ui::CDownloadTaskDlg>(kArgs, -1, std::string()); }},
    {"fallback", res::main_dlg::kTemplate, [] { return std::make_unique<ui::CMainDlg>(); }},
    {"about", res::about_dlg::kTemplate, [] { return std::make_unique<ui::CAboutDlg>(); }},
};

TEST(PageBindingTest, EveryWindowRealisesItsTemplate) {
  for (const WindowCase& window : kWindows) {
    SCOPED_TRACE(window.name);
    std::unique_ptr<QWidget> shown = window.open();
    // The window is shown before the check, so visibility compares against a realised window
    // rather than one that was never shown.
    shown->show();
    ExpectRealisesTemplate(*shown, window.tmpl);
  }
}

// Creates every page in `kPages`, keyed by digit, and shows each one, so layouts run and sizes and
// visibility are real.
std::map<int, std::unique_ptr<ui::SettingsPage>> ShownPages() {
  std::map<int, std::unique_ptr<ui::SettingsPage>> pages;
  for (const PageBinding& binding : kPages) {
    pages[binding.digit] = ui::CreatePage(binding.digit, kArgs);
    pages[binding.digit]->show();
  }
  return pages;
}

// UTF-8 resource strings go through `ui::Text`; the task kinds below are GBK bytes and go through
// `ui::FromGbk` instead.
QStringList Texts(std::span<const std::string_view> utf8) {
  QStringList texts;
  for (std::string_view text : utf8) texts << ui::Text(text);
  return texts;
}

QStringList GbkTexts(std::span<const std::string_view> gbk) {
  QStringList texts;
  for (std::string_view text : gbk) texts << ui::FromGbk(text);
  return texts;
}

TEST(PageBindingTest, DropDownsHoldTheirItemsAndTakeTypedText) {
  auto pages = ShownPages();
  struct Items {
    int digit, number;
    QStringList items;
  };
  QStringList times;
  // Expected hour items "1:00" through "24:00", 24 in all.
  for (int hour = 1; hour <= 24; ++hour) times << QStringLiteral("%1:00").arg(hour);
  const Items cases[] = {
      {2, res::realtime_page::kAction.id, Texts(res::realtime_page::kActionItems)},
      {3, res::mail_page::kAction.id, Texts(res::mail_page::kActionItems)},
      {8, res::task_page::kKindBox.id, GbkTexts(TaskSettings::kKindsGbk)},
      {8, res::task_page::kDateBox.id, {}},
      {8, res::task_page::kTimeBox.id, times},
  };
  for (const Items& c : cases) {
    SCOPED_TRACE(c.number);
    auto* combo = ui::FindNumbered<QComboBox>(pages.at(c.digit).get(), c.number);
    ASSERT_NE(combo, nullptr);
    EXPECT_TRUE(combo->isEditable());
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    EXPECT_EQ(items, c.items);
    // `NoInsert` is what keeps typed text from becoming a new item.
    EXPECT_EQ(combo->insertPolicy(), QComboBox::NoInsert);
  }
  // The mail page's time edit takes any text: a validator would drop a stored 45.
  EXPECT_EQ(ui::FindNumbered<QLineEdit>(pages.at(3).get(), res::mail_page::kTime.id)->validator(), nullptr);
  EXPECT_EQ(ui::FindNumbered<QLineEdit>(pages.at(4).get(), res::upgrade_page::kPassword.id)->echoMode(),
            QLineEdit::Password);
}

// Numbered controls shown on `page` lie inside it, at least their minimum
// size, and none over another unless one holds the other.
void ExpectLaidOut(const QWidget* page) {
  // Only visible widgets with numeric object names take part; unnumbered helper widgets are
  // ignored.
  std::vector<const QWidget*> shown;
  for (const QWidget* widget : page->findChildren<QWidget*>()) {
    bool numbered = false;
    widget->objectName().toInt(&numbered);
    if (numbered && widget->isVisible()) shown.push_back(widget);
  }
  for (const QWidget* widget : shown) {
    const std::string name = widget->objectName().toStdString();
    // Positions are mapped into page coordinates, so controls nested in group boxes compare in one
    // frame.
    const QRect box(widget->mapTo(page, QPoint(0, 0)), widget->size());
    EXPECT_TRUE(page->rect().contains(box)) << name;
    EXPECT_GE(widget->width(), widget->minimumSizeHint().width()) << name;
    EXPECT_GE(widget->height(), widget->minimumSizeHint().height()) << name;
    for (const QWidget* other : shown) {
      // A container and the controls it holds overlap by design, so ancestor pairs are skipped, as
      // is a widget against itself.
      if (other == widget || widget->isAncestorOf(other) || other->isAncestorOf(widget)) continue;
      const QRect other_box(other->mapTo(page, QPoint(0, 0)), other->size());
      EXPECT_FALSE(box.intersects(other_box)) << name << " overlaps " << other->objectName().toStdString();
    }
  }
}

TEST(PageBindingTest, PagesAreAtLeastTheirTemplateSizeAndNothingOverlaps) {
  auto pages = ShownPages();
  for (const PageBinding& binding : kPages) {
    SCOPED_TRACE(binding.digit);
    ui::SettingsPage* page = pages.at(binding.digit).get();
    // The template size is in dialog units; the page's own font turns it into pixels, so the
    // expectation follows the font.
    const QSize template_size =
        ui::DialogUnitsToPixels(page->font(), QSize(binding.tmpl.width_dlu, binding.tmpl.height_dlu));
    // The minimum is exactly the template size, while the actual size may grow beyond it.
    EXPECT_EQ(page->minimumSize(), template_size);
    EXPECT_GE(page->width(), template_size.width());
    EXPECT_GE(page->height(), template_size.height());
    EXPECT_LE(page->sizeHint().height(), template_size.height()) << "the page fits its template's height";
    ExpectLaidOut(page);
  }
  // The upgrade page's LAN group takes the proxy group's place.
  ui::SettingsPage* upgrade = pages.at(4).get();
  // Choosing LAN share shows the shared-path group in the proxy group's place. `processEvents`
  // lets the layout settle before the overlap check runs again.
  ui::FindNumbered<QRadioButton>(upgrade, res::upgrade_page::kLanShare.id)->click();
  ASSERT_TRUE(ui::FindNumbered<QWidget>(upgrade, res::upgrade_page::kSharedPath.id)->isVisible());
  QApplication::processEvents();
  ExpectLaidOut(upgrade);
}

}  // namespace
}  // namespace nuv::test
