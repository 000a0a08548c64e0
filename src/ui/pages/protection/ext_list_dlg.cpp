/*
 * Shows one extension list for editing; the title, size, label and OK and Cancel texts come from
 * the chosen variant. ExtensionList holds the items as GBK strings, and the tree widget mirrors it
 * row for row, so each edit changes the list first and the rows after it. In interactive runs the
 * list is loaded from the source while the dialog is built. OK saves it to the target through a
 * ProfileSession and closes only when the commit succeeds.
 */
#include "ui/pages/protection/ext_list_dlg.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/resources/ext_list_dlg.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/dialog_units.h"
#include "ui/widgets/gbk_text.h"
#include "ui/widgets/prompts.h"
#include "ui/widgets/write_prompts.h"

namespace nuv::ui {
namespace {

namespace r = res::ext_list_dlg;

// Fixed width of the single column, in pixels; the header is hidden and the last section does not
// stretch.
constexpr int kColumnWidth = 60;

// The height of one row of `list`, measured on a sample row.
int RowHeight(QTreeWidget* list) {
  // A sample row gives sizeHintForRow something to measure; clear() then empties the list, so this
  // must run before any item is shown.
  list->addTopLevelItem(new QTreeWidgetItem({QStringLiteral(".HTML")}));
  const int height = list->sizeHintForRow(0);
  list->clear();
  return height;
}

}  // namespace

CExtListDlg::CExtListDlg(const CommandLine& args, int variant, QWidget* parent)
    : QDialog(parent), args_(args), list_(variant), items_(nullptr), edit_(nullptr) {
  const ExtListVariant& row = list_.variant();
  setWindowTitle(Text(row.window.caption));
  setFont(DialogFont());
  setMinimumSize(DialogUnitsToPixels(font(), QSize(row.window.width_dlu, row.window.height_dlu)));

  items_ = Numbered(new QTreeWidget, r::kList);
  items_->setColumnCount(1);
  items_->setHeaderLabels({Text(r::kColumnTitle)});
  items_->header()->setStretchLastSection(false);
  items_->setColumnWidth(0, kColumnWidth);
  items_->header()->setSectionsClickable(false);
  items_->setHeaderHidden(true);
  items_->setRootIsDecorated(false);
  items_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Variant 1 shows no scroll bars, so its list has to fit inside the minimum height set below.
  if (variant == 1) {
    items_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    items_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  }
  // Tall enough for the longest default list, which variant 1 cannot scroll.
  items_->setMinimumHeight(static_cast<int>(kDefaultExtListBGbk.size()) * RowHeight(items_) + 2 * items_->frameWidth());

  auto* ok = MakeButton(row.ok_button);
  auto* cancel = MakeButton(row.cancel_button);
  auto* remove = MakeButton(r::kDelete);
  auto* defaults = MakeButton(r::kDefault);
  auto* add = MakeButton(r::kAdd);
  edit_ = MakeEdit(r::kEdit);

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
  layout->addWidget(MakeLabel(row.label));
  layout->addLayout(list_row, 1);
  layout->addLayout(add_row);

  QWidget* order[] = {items_, ok, cancel, remove, defaults, edit_, add};
  // Each widget is chained to the one before it, so Tab runs from the list through the buttons to
  // the edit box and Add.
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  connect(ok, &QPushButton::clicked, this, &CExtListDlg::Ok);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(remove, &QPushButton::clicked, this, &CExtListDlg::Delete);
  connect(defaults, &QPushButton::clicked, this, &CExtListDlg::RestoreDefault);
  connect(add, &QPushButton::clicked, this, &CExtListDlg::Add);
  connect(edit_, &QLineEdit::returnPressed, this, &CExtListDlg::Add);

  // In other run modes the list keeps whatever ExtensionList was built with.
  if (args_.IsInteractive()) {
    ProfileSession files(args_.SourcePath(), args_.GetTargetPath());
    list_.Load(files);
  }
  ShowItems();
}

void CExtListDlg::ShowItems() {
  // Rebuilds every row from the list, which also lets RestoreDefault reuse it.
  items_->clear();
  for (const std::string& item : list_.items()) items_->addTopLevelItem(new QTreeWidgetItem({FromGbk(item)}));
}

void CExtListDlg::Add() {
  // Text that GBK cannot encode is refused before the list sees it, and the warning names the edit
  // box.
  const std::optional<std::string> typed = ToGbk(edit_->text());
  if (!typed) {
    WarnNotGbk(this, edit_, edit_->text());
    return;
  }
  // Only kAdded goes on; kRefused and kTooLong warn and leave both the list and the rows
  // unchanged.
  switch (list_.Add(*typed)) {
    case ExtensionList::AddResult::kRefused:
      Messages().Warn(this, Text(kNoticeTitle), Text(r::kRefusal));
      return;
    case ExtensionList::AddResult::kTooLong:
      Messages().Warn(this, Text(kNoticeTitle), Text(r::kListFull).arg(kExtListBuffer - 1));
      return;
    case ExtensionList::AddResult::kAdded:
      break;
  }
  // A successful add puts the new item last in the list, so one row is appended instead of
  // rebuilding them all.
  items_->addTopLevelItem(new QTreeWidgetItem({FromGbk(list_.items().back())}));
}

void CExtListDlg::Delete() {
  // Only the first selected row is deleted; with none selected, first stays -1 and the outcome
  // rests on list_.Delete.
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
  // When this run cannot save, the dialog closes as if it had been cancelled.
  if (!SavableOrWarn(this, args_)) {
    reject();
    return;
  }
  ProfileSession files(args_.SourcePath(), args_.GetTargetPath());
  list_.Save(files);
  // A failed commit leaves the dialog open with the list as edited.
  if (CommitOrWarn(this, files)) accept();
}

}  // namespace nuv::ui
