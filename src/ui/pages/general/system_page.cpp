#include "ui/pages/general/system_page.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <span>

#include "core/resources/system_page.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/gbk_text.h"
#include "ui/widgets/write_prompts.h"

namespace nuv::ui {
namespace {

namespace r = res::system_page;

}  // namespace

CPage5::CPage5(QWidget* parent) : SettingsPage(r::kTemplate, parent) {
  auto* options = new QGridLayout;
  options->addWidget(MakeCheckBox(r::kAddRight), 0, 0);
  options->addWidget(MakeCheckBox(r::kVoice), 0, 1);
  auto* chinese = MakeRadio(r::kChinese);
  auto* english = MakeRadio(r::kEnglish);
  RadioGroup(this, {chinese, english});
  options->addWidget(chinese, 1, 0);
  options->addWidget(english, 1, 1);
  options->addWidget(MakeCheckBox(r::kReport), 2, 0);
  options->addWidget(MakeCheckBox(r::kMonitor), 2, 1);

  auto* log = MakeGroupBox(r::kLogFrame);
  auto* log_grid = new QGridLayout(log);
  auto* size = MakeEdit(r::kSize);
  size->setMaximumWidth(dluX(50));
  auto* size_row = new QHBoxLayout;
  size_row->addWidget(size);
  size_row->addWidget(MakeLabel(r::kSizeUnit));
  size_row->addStretch();
  log_grid->addWidget(MakeLabel(r::kSizeCaption), 0, 0);
  log_grid->addLayout(size_row, 0, 1);
  log_grid->addWidget(MakeLabel(r::kFilenameCaption), 1, 0);
  log_grid->addWidget(MakeLabel(r::kFilename), 1, 1);
  auto* path_button = MakeButton(r::kPathButton);
  auto* path = MakeEdit(r::kPath);
  // The folder is set only through the chooser.
  path->setEnabled(false);
  log_grid->addWidget(path_button, 2, 0);
  log_grid->addWidget(path, 2, 1);
  log_grid->setColumnStretch(1, 1);

  auto* page = new QVBoxLayout(this);
  page->addLayout(options);
  page->addWidget(log);
  page->addWidget(MakeCheckBox(r::kUserRights));
  page->addStretch();

  watchControls();
  // Every keystroke in the size field takes the page at once, as the
  // platform's change notification did; a text that is no whole number is
  // refused on the spot.
  connect(size, &QLineEdit::textEdited, this, [this] { TakeFields(); });
  connect(path_button, &QPushButton::clicked, this, &CPage5::ChooseLogFolder);
}

void CPage5::LoadSettings(ProfileSession& files) {
  settings_.LoadSettings(files);
  ShowFields();
}

bool CPage5::TakeFields() {
  // The order of the dialog data exchange: a refusal keeps the fields after it.
  if (!takeRows<SystemFields>(SystemSettings::kRows, settings_.fields, SystemSettings::kTakeOrder)) return false;
  const ControlGroup& language = SystemSettings::kLanguageButtons;
  settings_.fields.m_english = takeRadioButtons(language.begin(), language.end());
  return true;
}

void CPage5::SaveSettings(ProfileSession& files) const { settings_.SaveSettings(files); }

void CPage5::ShowFields() {
  showQuietly([this] {
    SystemFields& f = settings_.fields;
    showRows<SystemFields>(SystemSettings::kRows, f);
    control<QLabel>(SystemSettings::kFilenameLabel)->setText(FromGbk(f.m_filename));
    const ControlGroup& language = SystemSettings::kLanguageButtons;
    showRadioButtons(language.begin(), language.end(), f.m_english);
  });
}

void CPage5::ChooseLogFolder() {
  const std::optional<std::string> gbk =
      ChooseGbkFolder(this, Text(r::kFolderChooserTitle), control<QLineEdit>(r::kPath.id)->text());
  if (!gbk) return;
  if (!SystemSettings::FolderReadsBackWhole(*gbk)) {
    WarnTooLong(this, FromGbk(*gbk), gbk->size(), kValueBuffer - 1);
    return;
  }
  // What the user set in the other controls survives the refill below.
  TakeFields();
  settings_.ChooseLogFolder(*gbk);
  ShowFields();
}

}  // namespace nuv::ui
