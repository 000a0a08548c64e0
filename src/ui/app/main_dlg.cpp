/*
 * Builds the fixed-size fallback window. Its About action is reachable through the context menu,
 * and triggering it opens the About box modally.
 */
#include "ui/app/main_dlg.h"

#include <QAction>

#include "core/resources/main_dlg.h"
#include "ui/app/about_dlg.h"
#include "ui/widgets/dialog_units.h"
#include "ui/widgets/gbk_text.h"

namespace nuv::ui {
namespace {

namespace r = res::main_dlg;

}  // namespace

CMainDlg::CMainDlg(QWidget* parent) : QDialog(parent), about_(new QAction(Text(r::kAboutItem), this)) {
  setWindowTitle(Text(r::kTemplate.caption));
  setFont(DialogFont());
  setFixedSize(DialogUnitsToPixels(font(), QSize(r::kTemplate.width_dlu, r::kTemplate.height_dlu)));
  // The action is named by its command number, so it can be found by that number.
  about_->setObjectName(QString::number(r::kAboutCommand));
  connect(about_, &QAction::triggered, this, &CMainDlg::ShowAbout);
  addAction(about_);
  setContextMenuPolicy(Qt::ActionsContextMenu);
}

void CMainDlg::ShowAbout() {
  // The About box lives on the stack, parented to this window; exec blocks until the user closes
  // it.
  CAboutDlg about(this);
  about.exec();
}

}  // namespace nuv::ui
