#include "ui/app/config_app.h"

#include "core/app/exit_status.h"
#include "core/resources/config_sheet.h"
#include "ui/app/main_dlg.h"
#include "ui/app/page_factory.h"
#include "ui/sheet/config_sheet.h"
#include "ui/widgets/gbk_text.h"
#include "ui/widgets/prompts.h"

namespace nuv::ui {
namespace {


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
    return kExitFileError;
  }
  if (!sheet.hasPages()) {
    Messages().Warn(nullptr, Text(kProductTitle), Text("页面列表中没有任何配置页，没有可以配置的内容。"));
    return kExitDone;
  }
  sheet.SetBannerText(Text(res::config_sheet::kBannerText));
  sheet.exec();
  return kExitDone;
}

int CConfigApp::RunFallback() {
  CMainDlg dialog;
  dialog.exec();
  return kExitDone;
}

}  // namespace nuv::ui
