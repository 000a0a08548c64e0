#include "ui/app/about_dlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "core/resources/about_dlg.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/dialog_units.h"
#include "ui/widgets/gbk_text.h"

namespace nuv::ui {
namespace {

namespace r = res::about_dlg;

}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(Text(r::kTemplate.caption));
  setFont(DialogFont());
  setMinimumSize(DialogUnitsToPixels(font(), QSize(r::kTemplate.width_dlu, r::kTemplate.height_dlu)));

  auto* icon = MakeLabel(r::kIcon);
  // The standard computer icon, at 32 by 32 pixels.
  icon->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32, 32));
  icon->setAlignment(Qt::AlignTop);
  auto* lines = new QVBoxLayout;
  lines->addWidget(MakeLabel(r::kVersion));
  lines->addWidget(MakeLabel(r::kCopyright));
  // The stretch keeps both lines at the top as the box grows.
  lines->addStretch();

  // The one button of the box is its default, unlike the settings windows'.
  auto* ok = Numbered(new QPushButton(ControlText(r::kOk)), r::kOk);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto* button_column = new QVBoxLayout;
  button_column->addWidget(ok);
  button_column->addStretch();

  auto* layout = new QHBoxLayout(this);
  layout->addWidget(icon);
  // Stretch factor 1: the text column takes any extra width, so the icon and button keep their
  // size.
  layout->addLayout(lines, 1);
  layout->addLayout(button_column);
}

}  // namespace nuv::ui
