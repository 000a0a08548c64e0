// The window library's one exported symbol, called by the executable after it
// loaded the library for a window mode.
#include <QApplication>
#include <QLibraryInfo>
#include <QList>
#include <QPair>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>

#include "core/app/command_line.h"
#include "core/app/exit_status.h"
#include "core/app/window_entry.h"
#include "ui/app/config_app.h"
#include "ui/app/user_language.h"
#include "ui/widgets/dialog_units.h"
#include "ui/widgets/focus_frame_style.h"

namespace {

// Qt ends a start-up without a usable platform (no display to reach) with a
// fatal message and an abort. The suite's callers want one line and status 1,
// so while the application starts, a fatal message ends the process so; the
// platform's warnings that explain it are held back and shown only when the
// start-up goes on.
QtMessageHandler g_previous_handler = nullptr;
QList<QPair<QtMsgType, QString>> g_held_platform_messages;

void StartUpMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  const bool platform = context.category && QByteArray(context.category).startsWith("qt.qpa");
  if (type == QtFatalMsg) {
    // The platform's own words name the cause ("could not connect to display").
    QString reason = message.section(QLatin1Char('\n'), 0, 0);
    for (const auto& held : g_held_platform_messages) {
      if (held.second.contains(QLatin1String("display"), Qt::CaseInsensitive)) {
        reason = held.second.section(QLatin1Char('\n'), 0, 0);
        break;
      }
    }
    std::fprintf(stderr, "nuvconf: the window cannot open: %s\n", reason.toLocal8Bit().constData());
    std::fflush(stderr);
    std::_Exit(nuv::kExitFileError);
  }
  if (platform) {
    g_held_platform_messages.append({type, message});
  } else if (g_previous_handler) {
    g_previous_handler(type, context, message);
  } else {
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
  }
}

void EndStartUp() {
  qInstallMessageHandler(g_previous_handler);
  const QMessageLogContext context;
  for (const auto& held : g_held_platform_messages) qt_message_output(held.first, context, held.second);
  g_held_platform_messages.clear();
}

}  // namespace

namespace nuv::ui {

QTranslator* InstallQtTranslations(QCoreApplication& application) {
  auto* translator = new QTranslator(&application);
  if (!translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
      !QCoreApplication::installTranslator(translator)) {
    delete translator;
    return nullptr;
  }
  return translator;
}

}  // namespace nuv::ui

extern "C" int nuvconf_run_windows(int argc, char** argv) {
  const nuv::CommandLine args(argc, argv);
  // Qt sees only the program name: the positional arguments are ours, and a
  // path such as "-style" must not be taken for a Qt option.
  int qt_argc = 1;
  char* qt_argv[] = {argc > 0 ? argv[0] : const_cast<char*>("nuvconf"), nullptr};
  g_previous_handler = qInstallMessageHandler(StartUpMessage);
  QApplication application(qt_argc, qt_argv);
  EndStartUp();
  nuv::ui::InstallQtTranslations(application);
  nuv::ui::UseUserLanguageForSystemTexts();
  nuv::ui::InstallFocusFrames();
  QApplication::setFont(nuv::ui::DialogFont());
  return nuv::ui::CConfigApp(args).InitInstance();
}
