// Window tests run in one QApplication on the offscreen platform, so they
// need no display.
#include <gtest/gtest.h>

#include <QApplication>

#include "ui/widgets/dialog_units.h"
#include "ui/widgets/focus_frame_style.h"

namespace {

QtMessageHandler standard_handler = nullptr;

// The offscreen platform warns about every dialog's size hints; keep the rest.
void QuietMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (text.contains(QStringLiteral("propagateSizeHints"))) return;
  if (standard_handler) standard_handler(type, context, text);
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Also when CTest lists the tests at build time, outside the test's environment.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  standard_handler = qInstallMessageHandler(QuietMessages);
  QApplication application(argc, argv);
  QApplication::setFont(nuv::ui::DialogFont());
  nuv::ui::InstallFocusFrames();
  return RUN_ALL_TESTS();
}
