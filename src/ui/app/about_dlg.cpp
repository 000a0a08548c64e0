#include "ui/app/about_dlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "ui/sheet/settings_page.h"
#include "ui/widgets/dialog_units.h"
#include "ui/widgets/gbk_text.h"

namespace nuv::ui {

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(Text("关于 nuvconf"));
  setFont(DialogFont());
  setMinimumSize(DialogUnitsToPixels(font(), QSize(235, 135)));

  auto* icon = new QLabel;
  icon->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32, 32));
  icon->setAlignment(Qt::AlignTop);
  auto* lines = new QVBoxLayout;
  lines->addWidget(new QLabel(Text("nuvconf 1.0 版")));
  lines->addWidget(new QLabel(Text("版权所有 (C) 2026 Orvane")));
  lines->addStretch();

  auto* ok = Numbered(new QPushButton(Text("确定")), kOk);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto* button_column = new QVBoxLayout;
  button_column->addWidget(ok);
  button_column->addStretch();

  auto* layout = new QHBoxLayout(this);
  layout->addWidget(icon);
  layout->addLayout(lines, 1);
  layout->addLayout(button_column);
}

}  // namespace nuv::ui
