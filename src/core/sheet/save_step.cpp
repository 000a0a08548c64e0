#include "core/sheet/save_step.h"

#include "core/settings/page_list.h"

namespace nuv {

bool CanSave(const CommandLine& args) { return args.Count() == 6 || (args.Count() == 5 && args.RunMode() == '2'); }

SaveStepResult RunSaveStep(const CommandLine& args, const SaveWindowPage& save_page) {
  if (!CanSave(args)) return {SaveStepStatus::kNotSavable, std::nullopt};
  ProfileSession files(args.SourcePath(), args.GetTargetPath());
  // Six arguments name the pages on the command line; five copy the source's
  // stored list, characters after the digits included.
  const std::string page_list = args.Count() == 6 ? std::string(args.PageListArgument()) : ReadPageList(files);
  files.Write(kPageListSection, kPageListKey, page_list);
  for (int page : ParsePageList(page_list)) save_page(page, files);
  if (auto error = files.Commit()) return {SaveStepStatus::kFailed, std::move(error)};
  return {SaveStepStatus::kSaved, std::nullopt};
}

}  // namespace nuv
