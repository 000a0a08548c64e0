#include "ui/app/main_dlg.h"

#include <QAction>

#include "ui/app/about_dlg.h"
#include "ui/widgets/dialog_units.h"
#include "ui/widgets/gbk_text.h"

namespace nuv::ui {

CMainDlg::CMainDlg(QWidget* parent) : QDialog(parent), about_(new QAction(Text("关于 nuvconf(&A)..."), this)) {
  setWindowTitle(QStringLiteral("Dialog"));
  setFont(DialogFont());
  setFixedSize(DialogUnitsToPixels(font(), QSize(244, 166)));
  about_->setObjectName(QString::number(kAboutCommand));
  connect(about_, &QAction::triggered, this, &CMainDlg::ShowAbout);
  addAction(about_);
  setContextMenuPolicy(Qt::ActionsContextMenu);
}

void CMainDlg::ShowAbout() {
  CAboutDlg about(this);
  about.exec();
}

}  // namespace nuv::ui
