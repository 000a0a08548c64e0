#include "ui/sheet/config_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QShortcut>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <string_view>

#include "core/resources/config_sheet.h"
#include "core/resources/shared_messages.h"
#include "core/settings/page_list.h"
#include "core/sheet/save_step.h"
#include "ui/sheet/etched_banner.h"
#include "ui/sheet/settings_page.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/dialog_units.h"
#include "ui/widgets/gbk_text.h"
#include "ui/widgets/prompts.h"
#include "ui/widgets/write_prompts.h"

namespace nuv::ui {
namespace {

// The page list the sheet shows: the command line's in mode "1", the source's in mode "2".
std::vector<int> SelectPages(const CommandLine& args, ProfileSession& files) {
  switch (args.RunMode()) {
    case '1':
      return ParsePageList(args.PageListArgument());
    case '2':
      return ParsePageList(ReadPageList(files));
    default:
      return {};
  }
}

// File names and system reasons come from the local system, not from GBK files.
QString FromLocal(const std::string& text) { return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size())); }

// Every caption stays whole. Where the screen is too narrow for all of them
// side by side (a large scale factor), the tab bar scrolls, as the
// platform's property sheets do with many tabs, instead of widening the
// sheet past the screen. The preferred width still holds every caption:
// with scroll buttons Qt counts the bar for at most 200 pixels of it, and
// the sheet would scroll its tabs even where the screen has room.
class SheetTabs final : public QTabWidget {
 public:
  SheetTabs() {
    setUsesScrollButtons(true);
    setElideMode(Qt::ElideNone);
  }

  QSize sizeHint() const override {
    QSize hint = QTabWidget::sizeHint();
    QStyleOptionTabWidgetFrame option;
    initStyleOption(&option);
    const QSize captions(tabBar()->sizeHint().width(), 0);
    hint.setWidth(std::max(hint.width(), style()->sizeFromContents(QStyle::CT_TabWidget, &option, captions, this).width()));
    return hint;
  }
};

}  // namespace

CConfigSheet::CConfigSheet(CommandLine args, const PageFactory& create_page, QWidget* parent)
    : QDialog(parent),
      args_(std::move(args)),
      savable_(CanSave(args_)),
      load_files_(std::make_unique<ProfileSession>(args_.SourcePath(), args_.GetTargetPath())),
      tabs_(new SheetTabs),
      banner_(new EtchedBanner),
      apply_(MakeButton(res::config_sheet::kApply)) {
  setWindowTitle(Text(res::config_sheet::kTitle));
  setFont(DialogFont());

  const std::vector<int> digits = SelectPages(args_, *load_files_);
  source_error_ = load_files_->SourceError();
  source_missing_ = !source_error_ && !load_files_->SourceExists();
  for (int digit : digits) {
    std::unique_ptr<SettingsPage> page = create_page(digit, args_);
    if (!page) continue;
    connect(page.get(), &SettingsPage::changed, this, &CConfigSheet::PageChanged);
    tabs_->addTab(page.get(), page->caption());
    pages_.push_back({digit, page.release()});
  }

  auto* ok = MakeButton(res::config_sheet::kOk);
  auto* cancel = MakeButton(res::config_sheet::kCancel);
  // As in the platform's property sheet, Enter presses a focused button and
  // otherwise OK.
  for (auto* button : {ok, cancel, apply_}) button->setAutoDefault(true);
  ok->setDefault(true);
  apply_->setEnabled(false);
  connect(ok, &QPushButton::clicked, this, &CConfigSheet::accept);
  connect(cancel, &QPushButton::clicked, this, &CConfigSheet::reject);
  connect(apply_, &QPushButton::clicked, this, &CConfigSheet::ApplyPages);
  connect(tabs_, &QTabWidget::currentChanged, this, &CConfigSheet::TabChanged);
  // The platform's property sheet keys, wrapping round as it does. The sheet
  // takes them before the tab widget would switch, so that the page is
  // checked while it is still in view.
  const std::pair<QKeySequence, int> tab_keys[] = {
      {QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1},
      {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
      {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1},
  };
  for (const auto& [keys, step] : tab_keys) {
    auto* shortcut = new QShortcut(keys, this);
    connect(shortcut, &QShortcut::activated, this, [this, step = step] {
      const int count = tabs_->count();
      if (count > 1) SelectTab((tabs_->currentIndex() + step + count) % count);
    });
  }
  // A click on another tab, likewise.
  tabs_->tabBar()->installEventFilter(this);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(banner_);
  if (!savable_) {
    // Said as the sheet opens, before any edit; OK still says it in a box.
    not_savable_ = new QLabel(Text(res::config_sheet::kNotSavableLine));
    not_savable_->setWordWrap(true);
    buttons->addWidget(not_savable_, 1);
  } else {
    buttons->addStretch();
  }
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addWidget(apply_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_);
  layout->addLayout(buttons);
}

CConfigSheet::~CConfigSheet() = default;

void CConfigSheet::SetBannerText(const QString& text) { banner_->SetBannerText(text); }

std::vector<int> CConfigSheet::pageDigits() const {
  std::vector<int> digits;
  for (const Tab& tab : pages_) digits.push_back(tab.digit);
  return digits;
}

SettingsPage* CConfigSheet::page(int digit) const {
  for (const Tab& tab : pages_) {
    if (tab.digit == digit) return tab.page;
  }
  return nullptr;
}

void CConfigSheet::InitDialog() {
  if (initialized_) return;
  initialized_ = true;
  for (const Tab& tab : pages_) tab.page->LoadSettings(*load_files_);
  load_files_.reset();
  // The opening selects the tabs in turn, and selecting one leaves the one
  // before: each but the last is taken once, so what OK saves does not depend
  // on which tabs the user looked at. A refused take keeps the sheet on that
  // page, its prompt shown; the pages after it are loaded all the same.
  int opening_tab = tabs_->count() - 1;
  for (int i = 0; i + 1 < tabs_->count(); ++i) {
    if (!pages_[static_cast<std::size_t>(i)].page->TakeFields()) {
      opening_tab = i;
      break;
    }
  }
  {
    const QSignalBlocker quiet(tabs_);
    tabs_->setCurrentIndex(opening_tab);
  }
  shown_tab_ = tabs_->currentIndex();
}

void CConfigSheet::showEvent(QShowEvent* event) {
  InitDialog();
  if (!fitted_ && !event->spontaneous()) {
    fitted_ = true;
    FitToScreen(this);
  }
  QDialog::showEvent(event);
}

bool CConfigSheet::eventFilter(QObject* watched, QEvent* event) {
  if (watched == tabs_->tabBar() && event->type() == QEvent::MouseButtonPress) {
    const auto* press = static_cast<QMouseEvent*>(event);
    const int index = tabs_->tabBar()->tabAt(press->position().toPoint());
    if (press->button() == Qt::LeftButton && index >= 0 && index != tabs_->currentIndex() &&
        tabs_->isTabEnabled(index)) {
      SelectTab(index);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

SettingsPage* CConfigSheet::ActivePage() const { return qobject_cast<SettingsPage*>(tabs_->currentWidget()); }

bool CConfigSheet::TakeShownTab() {
  auto* shown = qobject_cast<SettingsPage*>(tabs_->widget(shown_tab_));
  return !shown || shown->TakeFields();
}

void CConfigSheet::SelectTab(int index) {
  if (index < 0 || index >= tabs_->count() || index == tabs_->currentIndex()) return;
  // Leaving a page takes its controls; a refusal keeps the user on it.
  if (!TakeShownTab()) return;
  shown_tab_taken_ = true;
  tabs_->setCurrentIndex(index);
  shown_tab_taken_ = false;
}

void CConfigSheet::TabChanged(int index) {
  if (shown_tab_ >= 0 && shown_tab_ != index && !shown_tab_taken_) {
    // A switch that did not ask first (the tab bar's arrow keys, its mouse
    // wheel): back to the page before anything is painted, take it there,
    // and go on only when it is taken.
    {
      const QSignalBlocker quiet(tabs_);
      tabs_->setCurrentIndex(shown_tab_);
    }
    if (!TakeShownTab()) return;
    const QSignalBlocker quiet(tabs_);
    tabs_->setCurrentIndex(index);
  }
  shown_tab_ = index;
}

void CConfigSheet::PageChanged() { apply_->setEnabled(savable_); }

bool CConfigSheet::ApplyPages() {
  InitDialog();
  if (SettingsPage* active = ActivePage(); active && !active->TakeFields()) return false;
  if (!savable_) {
    if (!told_not_savable_) {
      told_not_savable_ = true;
      Messages().Warn(this, Text(kProductTitle), Text(res::kNotSavable));
    }
    return true;
  }
  const SaveWindowPage save_page = [this](int digit, ProfileSession& files) {
    SettingsPage* tab = page(digit);
    if (tab) tab->SaveSettings(files);
    return tab != nullptr;
  };
  // Every tab asks for the save step, as each page's apply notification does.
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    SaveStepResult result = RunSaveStep(args_, save_page);
    RecordSaveAttempt(result.error);
    if (result.status == SaveStepStatus::kFailed) {
      Messages().Warn(this, Text(kProductTitle), Text(res::kNotSaved).arg(FromLocal(result.error->Message())));
      return false;
    }
  }
  for (const Tab& tab : pages_) tab.page->setChanged(false);
  apply_->setEnabled(false);
  return true;
}

void CConfigSheet::accept() {
  if (ApplyPages()) QDialog::accept();
}

}  // namespace nuv::ui
