#include "ui/pages/protection/ext_list_dlg.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ui/sheet/settings_page.h"
#include "ui/widgets/dialog_units.h"
#include "ui/widgets/gbk_text.h"
#include "ui/widgets/prompts.h"
#include "ui/widgets/write_prompts.h"

namespace nuv::ui {
namespace {

constexpr int kColumnWidth = 60;

QString FromUtf8View(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// The height of one row of `list`, measured on a sample row.
int RowHeight(QTreeWidget* list) {
  list->addTopLevelItem(new QTreeWidgetItem({QStringLiteral(".HTML")}));
  const int height = list->sizeHintForRow(0);
  list->clear();
  return height;
}

// Never the default button: Enter must not close the dialog.
QPushButton* Button(const char* text, int number) {
  auto* button = Numbered(new QPushButton(Text(text)), number);
  button->setAutoDefault(false);
  return button;
}

}  // namespace

CExtListDlg::CExtListDlg(const CommandLine& args, int variant, QWidget* parent)
    : QDialog(parent), args_(args), list_(variant), items_(nullptr), edit_(nullptr) {
  const ExtListVariant& row = list_.variant();
  setWindowTitle(FromUtf8View(row.caption));
  setFont(DialogFont());
  setMinimumSize(DialogUnitsToPixels(font(), QSize(190, 150)));

  items_ = Numbered(new QTreeWidget, kExtListControl);
  items_->setColumnCount(1);
  items_->setHeaderLabels({Text("kd")});
  items_->header()->setStretchLastSection(false);
  items_->setColumnWidth(0, kColumnWidth);
  items_->header()->setSectionsClickable(false);
  items_->setHeaderHidden(true);
  items_->setRootIsDecorated(false);
  items_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  if (variant == 1) {
    items_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    items_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  }
  // Tall enough for the longest default list, which variant 1 cannot scroll.
  items_->setMinimumHeight(static_cast<int>(kDefaultExtListB.size()) * RowHeight(items_) + 2 * items_->frameWidth());

  auto* ok = Button("确定", row.ok_button);
  auto* cancel = Button("取消", row.cancel_button);
  auto* remove = Button("删除", kExtListDeleteButton);
  auto* defaults = Button("默认", kExtListDefaultButton);
  auto* add = Button("添加", kExtListAddButton);
  edit_ = Numbered(new QLineEdit, kExtListEdit);

  auto* buttons = new QVBoxLayout;
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addSpacing(DialogUnitsY(font(), 8));
  buttons->addWidget(remove);
  buttons->addWidget(defaults);
  buttons->addStretch();
  auto* list_row = new QHBoxLayout;
  list_row->addWidget(items_, 1);
  list_row->addLayout(buttons);
  auto* add_row = new QHBoxLayout;
  add_row->addWidget(edit_, 1);
  add_row->addWidget(add);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(FromUtf8View(row.label)));
  layout->addLayout(list_row, 1);
  layout->addLayout(add_row);

  QWidget* order[] = {items_, ok, cancel, remove, defaults, add, edit_};
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  connect(ok, &QPushButton::clicked, this, &CExtListDlg::Ok);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(remove, &QPushButton::clicked, this, &CExtListDlg::Delete);
  connect(defaults, &QPushButton::clicked, this, &CExtListDlg::RestoreDefault);
  connect(add, &QPushButton::clicked, this, &CExtListDlg::Add);
  connect(edit_, &QLineEdit::returnPressed, this, &CExtListDlg::Add);

  if (args_.IsInteractive()) {
    ProfileSession files(args_.SourcePath(), args_.GetTargetPath());
    list_.Load(files);
  }
  ShowItems();
}

void CExtListDlg::ShowItems() {
  items_->clear();
  for (const std::string& item : list_.items()) items_->addTopLevelItem(new QTreeWidgetItem({FromGbk(item)}));
}

void CExtListDlg::Add() {
  const std::optional<std::string> typed = ToGbk(edit_->text());
  if (!typed) {
    WarnNotGbk(this, edit_->text());
    return;
  }
  if (list_.Add(*typed) == ExtensionList::AddResult::kRefused) {
    Messages().Warn(this, FromUtf8View(kExtListWarningTitle), FromUtf8View(kExtListWarningText));
    return;
  }
  items_->addTopLevelItem(new QTreeWidgetItem({FromGbk(list_.items().back())}));
}

void CExtListDlg::Delete() {
  int first = -1;
  for (int i = 0; i < items_->topLevelItemCount(); ++i) {
    if (items_->topLevelItem(i)->isSelected()) {
      first = i;
      break;
    }
  }
  // Removing the one row keeps the selection of the others.
  if (list_.Delete(first)) delete items_->takeTopLevelItem(first);
}

void CExtListDlg::RestoreDefault() {
  list_.RestoreDefault();
  ShowItems();
}

void CExtListDlg::Ok() {
  ProfileSession files(args_.SourcePath(), args_.GetTargetPath());
  list_.Save(files);
  if (CommitOrWarn(this, files)) accept();
}

}  // namespace nuv::ui
