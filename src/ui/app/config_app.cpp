#include "ui/app/config_app.h"

#include <cstdio>
#include <string>

#include "core/app/exit_status.h"
#include "core/resources/config_sheet.h"
#include "core/resources/shared_messages.h"
#include "ui/app/main_dlg.h"
#include "ui/app/page_factory.h"
#include "ui/sheet/config_sheet.h"
#include "ui/widgets/gbk_text.h"
#include "ui/widgets/prompts.h"
#include "ui/widgets/write_prompts.h"

namespace nuv::ui {
namespace {

constexpr const char* kNoSuchSource = "the source file does not exist";

// File names come from the local system, not from GBK files.
QString FromLocal(const std::string& text) {
  return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

// The window modes' failure: one line on standard error naming the file and why.
int Fail(const FileError& error) {
  std::fprintf(stderr, "nuvconf: %s\n", error.Message().c_str());
  return kExitFileError;
}

// Clears the application's sheet pointer however the run ends.
class SheetPointer {
 public:
  SheetPointer(CConfigSheet*& slot, CConfigSheet* sheet) : slot_(slot) { slot_ = sheet; }
  ~SheetPointer() { slot_ = nullptr; }
  SheetPointer(const SheetPointer&) = delete;
  SheetPointer& operator=(const SheetPointer&) = delete;

 private:
  CConfigSheet*& slot_;
};

}  // namespace

int CConfigApp::InitInstance() {
  if (args_.Count() <= 1) return kExitDone;
  const char mode = args_.RunMode();
  if (mode == '1' || mode == '2') return RunSheet();
  return RunFallback();
}

int CConfigApp::RunSheet() {
  CConfigSheet sheet(args_, CreatePage);
  const SheetPointer open(sheet_, &sheet);
  if (const auto& error = sheet.sourceError()) {
    // Editing defaults in place of unreadable settings would overwrite them on OK.
    Messages().Warn(nullptr, Text(kProductTitle),
                    Text("无法读取设置文件，配置没有打开。\n%1").arg(QString::fromLocal8Bit(error->Message().c_str())));
    return Fail(*error);
  }
  if (sheet.sourceMissing()) {
    // Said before anything opens: OK would otherwise write initial values over the target unnoticed.
    const std::string source = args_.SourcePath();
    Messages().Warn(nullptr, Text(kProductTitle), Text(res::kSourceMissing).arg(FromLocal(source)));
    // Mode "2" takes its pages from the missing file: there is nothing to show.
    if (args_.RunMode() == '2') return Fail(FileError{source, kNoSuchSource});
  }
  if (!sheet.hasPages()) {
    Messages().Warn(nullptr, Text(kProductTitle), Text("页面列表中没有任何配置页，没有可以配置的内容。"));
    return kExitDone;
  }
  sheet.SetBannerText(Text(res::config_sheet::kBannerText));
  ForgetSaveAttempts();
  sheet.exec();
  // Giving up after a failed save leaves the target as it was: the caller must know.
  if (const std::optional<FileError>& failure = LastSaveFailure()) return Fail(*failure);
  return kExitDone;
}

int CConfigApp::RunFallback() {
  CMainDlg dialog;
  dialog.exec();
  return kExitDone;
}

}  // namespace nuv::ui
