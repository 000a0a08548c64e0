#pragma once
// CConfigSheet: the tabbed "高级配制" dialog of run modes "1" and "2". Its
// tabs are the pages of the page list in list order; every tab is loaded
// before the sheet is shown, and OK and Apply run the save step once per tab.

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/app/command_line.h"
#include "core/settings/profile_session.h"

class QLabel;
class QPushButton;
class QTabWidget;

namespace nuv::ui {

class EtchedBanner;
class SettingsPage;

class CConfigSheet : public QDialog {
  Q_OBJECT

 public:
  // A new view of page digit `digit` owning its model, or nullptr for a digit
  // that has no view; such a digit gets no tab and is not saved.
  using PageFactory = std::function<std::unique_ptr<SettingsPage>(int digit, const CommandLine& args)>;

  // Selects the pages: mode "1" takes them from argument position 3, mode "2"
  // from the source file's page list; `create_page` makes their views.
  CConfigSheet(CommandLine args, const PageFactory& create_page, QWidget* parent = nullptr);
  ~CConfigSheet() override;

  void SetBannerText(const QString& text);

  bool hasPages() const { return !pages_.empty(); }
  // The page digits of the tabs, in tab order.
  std::vector<int> pageDigits() const;
  // The page of a digit, or nullptr when it is no tab.
  SettingsPage* page(int digit) const;
  QTabWidget* tabs() const { return tabs_; }
  // Why the source file could not be read, when it could not.
  const std::optional<FileError>& sourceError() const { return source_error_; }
  // Whether the source file does not exist: the pages then show initial values.
  bool sourceMissing() const { return source_missing_; }

  // Loads every tab's page from the source, the first tab first, then the
  // second to the last; takes every tab but the last, as selecting the next
  // one leaves it, and opens the last tab, or the first whose take was
  // refused. Runs once; showing the sheet runs it at the latest.
  void InitDialog();

  // What OK and Apply do: take the active page's controls, then run the save
  // step once per tab. False keeps the sheet open (a refused take or a failed
  // commit, with its message shown).
  bool ApplyPages();

  // Switches to tab `index` the way the user's keys and clicks do: the shown
  // page is taken first, while it is still in view, and a refusal keeps it
  // (its prompt shown, the offending field focused).
  void SelectTab(int index);

  // The line beside the buttons that says this command line cannot save;
  // nullptr when it can.
  QLabel* notSavableLine() const { return not_savable_; }

  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Tab {
    int digit;
    SettingsPage* page;
  };

  void TabChanged(int index);
  bool TakeShownTab();
  void PageChanged();
  SettingsPage* ActivePage() const;

  CommandLine args_;
  const bool savable_;
  std::unique_ptr<ProfileSession> load_files_;  // the one session the loading reads through
  std::optional<FileError> source_error_;
  bool source_missing_ = false;
  std::vector<Tab> pages_;
  QTabWidget* tabs_;
  EtchedBanner* banner_;
  QPushButton* apply_;
  QLabel* not_savable_ = nullptr;
  int shown_tab_ = -1;
  bool shown_tab_taken_ = false;  // SelectTab took it just before switching
  bool initialized_ = false;
  bool fitted_ = false;
  bool told_not_savable_ = false;
};

}  // namespace nuv::ui
