#include "ui/pages/general/system_page.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/widgets/gbk_text.h"
#include "ui/widgets/write_prompts.h"

namespace nuv::ui {
namespace {

enum Control {
  kAddRight = 1047,
  kVoice = 1048,
  kChinese = 1050,
  kEnglish = 1051,
  kReport = 1049,
  kMonitor = 1004,
  kSize = 1021,
  kFilename = SystemSettings::kFilenameLabel,
  kPathButton = SystemSettings::kPathButton,
  kPath = 1052,
  kUserRights = 1046,
};

}  // namespace

CPage5::CPage5(QWidget* parent) : SettingsPage(kTemplate, Text("系统配置"), QSize(250, 166), parent) {
  auto* options = new QGridLayout;
  options->addWidget(CheckBox("将NUV杀毒加入右键菜单", kAddRight), 0, 0);
  options->addWidget(CheckBox("启动声音报警", kVoice), 0, 1);
  auto* chinese = Numbered(new QRadioButton(Text("中文版")), kChinese);
  auto* english = Numbered(new QRadioButton(Text("英文版")), kEnglish);
  RadioGroup(this, {chinese, english});
  options->addWidget(chinese, 1, 0);
  options->addWidget(english, 1, 1);
  options->addWidget(CheckBox("启动日志记录", kReport), 2, 0);
  options->addWidget(CheckBox("启动系统监视", kMonitor), 2, 1);

  auto* log = new QGroupBox(Text("日志文件设置"));
  auto* log_grid = new QGridLayout(log);
  auto* size = Numbered(new QLineEdit, kSize);
  size->setMaximumWidth(dluX(50));
  auto* size_row = new QHBoxLayout;
  size_row->addWidget(size);
  size_row->addWidget(new QLabel(QStringLiteral("KB")));
  size_row->addStretch();
  log_grid->addWidget(new QLabel(Text("最大字节数")), 0, 0);
  log_grid->addLayout(size_row, 0, 1);
  log_grid->addWidget(new QLabel(Text("文件名")), 1, 0);
  log_grid->addWidget(Numbered(new QLabel(QStringLiteral("NUV.LOG")), kFilename), 1, 1);
  auto* path_button = Numbered(new QPushButton(Text("路径")), kPathButton);
  path_button->setAutoDefault(false);
  auto* path = Numbered(new QLineEdit, kPath);
  // The folder is set only through the chooser.
  path->setEnabled(false);
  log_grid->addWidget(path_button, 2, 0);
  log_grid->addWidget(path, 2, 1);
  log_grid->setColumnStretch(1, 1);

  auto* rights = CheckBox("用户权限配制", kUserRights);
  rights->hide();

  auto* page = new QVBoxLayout(this);
  page->addLayout(options);
  page->addWidget(log);
  page->addWidget(rights);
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
  // The folder edit is disabled and changes only with the chooser, so its
  // field is the truth and is not read back.
  SystemFields& f = settings_.fields;
  f.m_checkaddright = takeCheck(kAddRight);
  f.m_checkvoice = takeCheck(kVoice);
  f.m_checkstartsystem = takeCheck(kMonitor);
  f.m_checkreport = takeCheck(kReport);
  if (!takeNumber(kSize, f.m_editlong)) return false;
  f.m_english = takeRadio({kChinese, kEnglish});
  return true;
}

void CPage5::SaveSettings(ProfileSession& files) const { settings_.SaveSettings(files); }

void CPage5::ShowFields() {
  showQuietly([this] {
    SystemFields& f = settings_.fields;
    for (const auto& row : SystemSettings::kRows) {
      if (row.encoding == Encoding::kCheck) showCheck(row.controls.front(), f.*row.number);
    }
    showNumber(kSize, f.m_editlong);
    showText(kPath, f.m_path);
    control<QLabel>(kFilename)->setText(FromGbk(f.m_filename));
    showRadio({kChinese, kEnglish}, f.m_english);
  });
}

void CPage5::ChooseLogFolder() {
  const std::optional<std::string> gbk = ChooseGbkFolder(this, Text(SystemSettings::kFolderChooserTitle));
  if (!gbk) return;
  // What the user set in the other controls survives the refill below.
  TakeFields();
  settings_.ChooseLogFolder(*gbk);
  ShowFields();
}

}  // namespace nuv::ui
