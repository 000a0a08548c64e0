#include "ui/downloads/download_task_dlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/resources/download_task_dlg.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/dialog_units.h"
#include "ui/widgets/gbk_text.h"
#include "ui/widgets/prompts.h"
#include "ui/widgets/write_prompts.h"

namespace nuv::ui {
namespace {

namespace r = res::download_task_dlg;

constexpr int kAddressColumnWidth = 250;
constexpr int kSavePathColumnWidth = 200;
const QColor kListColour(238, 242, 254);

void Warn(QWidget* parent, AddMessage message) {
  const MessageText text = AddMessageText(message);
  Messages().Warn(parent, FromGbk(text.title), FromGbk(text.text));
}

}  // namespace

CDownloadTaskDlg::CDownloadTaskDlg(const CommandLine& args, int download_method, const std::string& share_path_gbk,
                                   QWidget* parent)
    : QDialog(parent),
      args_(args),
      caption_(MakeLabel(r::kCaption)),
      address_(Numbered(new QComboBox, r::kAddress)),
      edition_(Numbered(new QComboBox, r::kEdition)),
      save_path_edit_(MakeEdit(r::kSavePath)),
      list_(Numbered(new QTreeWidget, r::kTaskList)) {
  tasks_.SetDownloadMethod(download_method);
  setWindowTitle(Text(r::kTemplate.caption));
  setFont(DialogFont());
  setMinimumSize(DialogUnitsToPixels(font(), QSize(r::kTemplate.width_dlu, r::kTemplate.height_dlu)));

  address_->setEditable(true);
  // Enter in the address box is Add, not a new drop-down entry.
  address_->setInsertPolicy(QComboBox::NoInsert);
  save_path_edit_->setReadOnly(true);
  // Hidden by its template: it is never shown.
  auto* browse = MakeButton(r::kBrowse);

  auto* files = MakeGroupBox(r::kFiles);
  auto* grid = new QGridLayout(files);
  grid->addWidget(caption_, 0, 0);
  grid->addWidget(address_, 0, 1, 1, 2);
  grid->addWidget(MakeLabel(r::kEditionLabel), 1, 0);
  grid->addWidget(edition_, 1, 1, 1, 2);
  grid->addWidget(MakeLabel(r::kSavePathLabel), 2, 0);
  grid->addWidget(save_path_edit_, 2, 1);
  grid->addWidget(browse, 2, 2);
  grid->setColumnStretch(1, 1);

  list_->setColumnCount(2);
  list_->setHeaderLabels({Text(r::kAddressColumn), Text(r::kSavePathColumn)});
  list_->header()->setSectionsClickable(false);
  list_->header()->setStretchLastSection(false);
  list_->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // An address longer than its column is shown whole: the column widens to
  // it, the user may resize either column, and the list scrolls sideways
  // when they pass its width. Nothing is elided.
  list_->header()->setSectionResizeMode(QHeaderView::Interactive);
  list_->setColumnWidth(0, kAddressColumnWidth);
  list_->setColumnWidth(1, kSavePathColumnWidth);
  list_->setTextElideMode(Qt::ElideNone);
  list_->setRootIsDecorated(false);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // At most four tasks: they never need to scroll down.
  list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QPalette colours = list_->palette();
  colours.setColor(QPalette::Base, kListColour);
  colours.setColor(QPalette::AlternateBase, kListColour);
  list_->setPalette(colours);
  // The dialog opens wide enough for both columns, as far as the screen allows.
  list_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContentsOnFirstShow);

  auto* add = MakeButton(r::kAdd);
  auto* remove = MakeButton(r::kDelete);
  auto* confirm = MakeButton(r::kConfirm);
  auto* cancel = MakeButton(r::kCancel);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(add);
  buttons->addWidget(remove);
  buttons->addStretch();
  buttons->addWidget(confirm);
  buttons->addWidget(cancel);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(files);
  layout->addWidget(list_, 1);
  layout->addLayout(buttons);

  QWidget* order[] = {address_, edition_, save_path_edit_, list_, add, remove, confirm, cancel};
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  connect(add, &QPushButton::clicked, this, &CDownloadTaskDlg::Add);
  connect(address_->lineEdit(), &QLineEdit::returnPressed, this, &CDownloadTaskDlg::Add);
  connect(remove, &QPushButton::clicked, this, &CDownloadTaskDlg::Delete);
  connect(confirm, &QPushButton::clicked, this, &CDownloadTaskDlg::Confirm);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(browse, &QPushButton::clicked, this, &CDownloadTaskDlg::BrowseFolder);

  Open(share_path_gbk);
}

void CDownloadTaskDlg::Open(const std::string& share_path_gbk) {
  // The template's state with the page's path in the address box.
  for (std::string_view site : r::kHttpSites) address_->addItem(Text(site));
  address_->setCurrentIndex(-1);
  address_->setEditText(FromGbk(share_path_gbk));
  ShowFields();

  save_path_ = Text(r::kDefaultSavePath);

  if (args_.Count() == 5 || args_.Count() == 6) {
    const Edition* edition = FindEdition(args_.Edition());
    // No edition of ours: nothing more is set up, and nothing is loaded.
    if (!edition) return;
    edition_->clear();
    edition_->addItem(FromGbk(edition->entry_gbk));
    edition_->addItem(FromGbk(kUserDefinedEntryGbk));
    // Preselected, so Add works without a choice the user could easily miss.
    edition_->setCurrentIndex(0);
  }

  const int method = tasks_.download_method();
  if (FindDownloadSection(method)) {
    address_caption_ = FromGbk(DownloadAddressCaption(method));
    if (method != kHttpMethod) address_->clear();
    if (method == kShareMethod) {
      address_->addItem(FromGbk(share_path_gbk));
      address_->setCurrentIndex(0);
    } else {
      address_->setCurrentIndex(-1);
      address_->setEditText(QString());
    }
    ShowFields();
  }

  if (args_.IsInteractive()) {
    ProfileSession files(args_.SourcePath(), args_.GetTargetPath());
    tasks_.LoadDownloadTasks(files);
    for (const DownloadTask& task : tasks_.tasks()) AppendRow(task);
    loaded_ = true;
  }
}

void CDownloadTaskDlg::ShowFields() {
  caption_->setText(address_caption_.isEmpty() ? ControlText(r::kCaption) : address_caption_);
  save_path_edit_->setText(save_path_);
}

void CDownloadTaskDlg::AppendRow(const DownloadTask& task) {
  auto* row = new QTreeWidgetItem({FromGbk(task.address), FromGbk(task.save_path)});
  // Hovering anywhere on the row shows the whole address too.
  for (int column = 0; column < row->columnCount(); ++column) row->setToolTip(column, row->text(0));
  list_->addTopLevelItem(row);
  // The address column widens to its longest address, never below its width.
  const int width = list_->columnWidth(0);
  list_->resizeColumnToContents(0);
  if (list_->columnWidth(0) < width) list_->setColumnWidth(0, width);
}

void CDownloadTaskDlg::showEvent(QShowEvent* event) {
  if (!event->spontaneous() && !fitted_) {
    fitted_ = true;
    FitToScreen(this);
  }
  QDialog::showEvent(event);
}

void CDownloadTaskDlg::Add() {
  const QString typed = address_->currentText();
  const std::optional<int> entry = edition_->currentIndex() >= 0 ? std::optional<int>(edition_->currentIndex())
                                                                  : std::nullopt;
  const std::optional<std::string> address = ToGbk(typed);
  if (!address) {
    // The refusals before the address's own tests keep their place; only an
    // address that would be used is refused for its characters.
    const QByteArray utf8 = typed.toUtf8();
    const std::string lossy =
        gbk::FromUtf8Lossy(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size()))).value_or("?");
    const AddDownloadResult preview = DecideDownloadTask(
        {tasks_.tasks(), args_.Count(), args_.Edition(), entry, lossy, tasks_.download_method()});
    if (preview.message && *preview.message != AddMessage::kDuplicate) {
      Warn(this, *preview.message);
    } else if (preview.task || preview.message) {
      WarnNotGbk(this, address_, typed);
    }
    return;
  }
  const AddDownloadResult result = tasks_.AddDownloadTask(args_, entry, *address);
  if (result.message) Warn(this, *result.message);
  if (!result.task) return;
  if (!DownloadTasks::ReadsBackWhole(*result.task)) {
    // The list would show it whole while the file keeps it cut.
    WarnTooLong(this, FromGbk(result.task->address), result.task->address.size(), kValueBuffer - 1);
    return;
  }
  AppendRow(*result.task);
}

void CDownloadTaskDlg::Delete() {
  for (int i = 0; i < list_->topLevelItemCount(); ++i) {
    if (!list_->topLevelItem(i)->isSelected()) continue;
    if (tasks_.DeleteDownloadTask(i)) delete list_->takeTopLevelItem(i);
    return;
  }
}

void CDownloadTaskDlg::Confirm() {
  if (!SavableOrWarn(this, args_)) {
    reject();
    return;
  }
  if (loaded_) {
    ProfileSession files(args_.SourcePath(), args_.GetTargetPath());
    tasks_.SaveDownloadTasks(files);
    if (!CommitOrWarn(this, files)) return;
  }
  accept();
}

void CDownloadTaskDlg::BrowseFolder() {
  if (std::optional<QString> folder = Folders().ChooseFolder(this, Text(r::kFolderTitle), StartFolder(save_path_))) {
    save_path_ = *folder;
    ShowFields();
  }
}

}  // namespace nuv::ui
