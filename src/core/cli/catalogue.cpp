/*
 * Describes each numbered settings page for the command line as a list of keys, each with its
 * section, kind, label, choices and accepted range. DescribePage picks the page by digit and runs
 * its setting rows through AddRows. AddRows turns each row's encoding into a key kind and takes
 * labels and choices from the page's dialog template, from the captions passed in or from the item
 * lists passed in. Some ranges and visibilities follow values already stored in the document: the
 * timer way, the task kind, and the upgrade method and connection.
 */
#include "core/cli/catalogue.h"

#include <climits>
#include <span>

#include "core/cli/document.h"
#include "core/downloads/download_tasks.h"
#include "core/pages/general/communication_settings.h"
#include "core/pages/general/management_settings.h"
#include "core/pages/general/scan_settings.h"
#include "core/pages/general/system_settings.h"
#include "core/pages/protection/extension_list.h"
#include "core/pages/protection/mail_settings.h"
#include "core/pages/protection/realtime_settings.h"
#include "core/pages/upgrade/task_settings.h"
#include "core/pages/upgrade/timer_settings.h"
#include "core/pages/upgrade/upgrade_settings.h"
#include "core/resources/timer_dlg.h"
#include "core/settings/gbk.h"
#include "core/settings/value_codec.h"

namespace nuv::cli {
namespace {

// The text that names an edit, a list or a radio group: the label beside it
// or the frame around it.
struct Caption {
  int control;  // the first control of the row
  // Its text becomes the label of the key whose first control equals `control`.
  const res::Control& label;
};

// The items of a combo box or list, by index.
struct Items {
  // Matched against a row's first control, like Caption::control. A match replaces any choices
  // taken from radio buttons.
  int control;
  std::vector<std::string> texts;  // UTF-8
};

// Copies item texts that are already UTF-8 into owned strings.
template <class Texts>
std::vector<std::string> Utf8Items(const Texts& texts) {
  return {texts.begin(), texts.end()};
}
// Passes each text through DisplayText, for item tables kept as GBK, since Items holds UTF-8.
template <class Texts>
std::vector<std::string> GbkItems(const Texts& texts) {
  std::vector<std::string> items;
  for (std::string_view text : texts) items.push_back(DisplayText(text));
  return items;
}

// A key with no choices and no range.
KeyInfo Plain(std::string_view section, std::string key, KeyKind kind, std::string label) {
  // Only section, key, kind, label and empty choices are given. AddRows and the page cases set the
  // remaining fields when they apply.
  KeyInfo info{section, std::move(key), kind, std::move(label), {}};
  return info;
}

// Gives an empty string when the template has no control with that id, so a missing control yields
// an empty label or choice rather than a failure.
std::string ControlText(const res::DialogTemplate& window, int id) {
  const res::Control* control = res::FindControl(window, id);
  return control ? std::string(control->text) : std::string();
}

template <class F, std::size_t N>
void AddRows(PageSpec& page, const res::DialogTemplate& window, std::string_view section,
             const std::array<SettingRow<F>, N>& rows, std::span<const Caption> captions = {},
             std::span<const Items> items = {}) {
  for (const SettingRow<F>& row : rows) {
    // Each row becomes one key, starting as text with the row's load-empty value. The encoding
    // then sets the kind, and gives checks the range 0 to 2 and numbers 0 to INT_MAX.
    KeyInfo info = Plain(section, std::string(row.key), KeyKind::kText, "");
    info.empty_value = row.load_empty;
    switch (row.encoding) {
      case Encoding::kCheck:
        info.kind = KeyKind::kCheck;
        info.min = 0;
        info.max = 2;
        break;
      case Encoding::kRadio1:
        info.kind = KeyKind::kRadio1;
        break;
      case Encoding::kIndex:
        info.kind = KeyKind::kIndex;
        break;
      case Encoding::kText:
        info.kind = KeyKind::kText;
        break;
      case Encoding::kNumber:
        info.kind = KeyKind::kNumber;
        info.min = 0;
        info.max = INT_MAX;
        break;
    }
    // A row without controls keeps an empty label, no choices and no control. Otherwise its first
    // control picks the caption, the hidden flag, the item list and whether the row is a radio
    // group.
    if (!row.controls.empty()) {
      const int first = row.controls.front();
      info.control = first;
      for (const Caption& caption : captions) {
        if (caption.control == first) info.label = caption.label.text;
      }
      const res::Control* control = res::FindControl(window, first);
      info.hidden = control && control->hidden;
      // The template is compared by address, so only the upgrade page's own template with its
      // password control marks a key as secret.
      info.secret = &window == &res::upgrade_page::kTemplate && first == res::upgrade_page::kPassword.id;
      const bool buttons = control && control->kind == res::ControlKind::kRadioButton;
      // A radio row offers one choice per button, in the row's control order, taken from each
      // button's text.
      if (buttons) {
        for (int id : row.controls) info.choices.push_back(ControlText(window, id));
      }
      // This runs after the buttons, so a matching item list wins over button texts. If several
      // lists match, the last one wins.
      for (const Items& list : items) {
        if (list.control == first) info.choices = list.texts;
      }
      // Without a caption, the label joins the control texts. For example, controls reading "A"
      // and "B" give "A / B".
      if (info.label.empty()) {
        for (std::size_t i = 0; i < row.controls.size(); ++i) {
          info.label += (i ? " / " : "") + ControlText(window, row.controls[i]);
        }
      }
      // Example: three radio buttons give kRadio1 the range 0 to 3, where 0 means no button. A
      // three-item index list gives -1 to 2. An index key with no choices keeps its earlier range.
      const int count = static_cast<int>(info.choices.size());
      if (info.kind == KeyKind::kRadio1) {
        info.min = 0;  // no button chosen
        info.max = count;
      } else if (info.kind == KeyKind::kIndex && count > 0) {
        info.min = -1;  // none chosen
        info.max = count - 1;
      }
    }
    page.keys.push_back(std::move(info));
  }
}

void AddExtList(PageSpec& page, int variant) {
  // The variant indexes kExtListVariants unchecked. The scan page passes 0, and the real-time page
  // passes 1 up to kExtListVariantCount - 1.
  const ExtListVariant& list = kExtListVariants[static_cast<std::size_t>(variant)];
  page.keys.push_back(Plain(kExtListSection, std::string(list.key), KeyKind::kExtList, std::string(list.label.text)));
}

int TimerWay(const ProfileDocument& doc) {
  // Reads the leading number of the stored Timer value, parsing an empty string when the key is
  // absent.
  return LeadingNumber(StoredValue(doc, TimerSettings::kSection, "Timer").value_or(""));
}

void AddUpgradeExtras(PageSpec& page, const ProfileDocument& doc) {
  // One download-list key is added per download section, labelled with that section's GBK caption
  // converted for display.
  for (const DownloadSection& section : kDownloadSections) {
    page.keys.push_back(
        Plain(section.section, "DownLoadCount", KeyKind::kDownloadList, DisplayText(section.caption_gbk)));
  }
  namespace t = res::timer_dlg;
  const std::string_view s = TimerSettings::kSection;
  // The Timer key offers four ways, in the order no fixed time, daily, weekly, monthly, and
  // accepts -1 up to TimerSettings::kMonthly.
  page.keys.push_back({s,
                       "Timer",
                       KeyKind::kTimerKind,
                       std::string(t::kMethodFrame.text),
                       {std::string(t::kNoFixedTime.text), std::string(t::kDaily.text), std::string(t::kWeekly.text),
                        std::string(t::kMonthly.text)},
                       0,
                       -1,
                       TimerSettings::kMonthly});
  // Only the inputs of the stored way are checked by the dialog; the others keep any number.
  const int way = TimerWay(doc);
  const bool timed = way == TimerSettings::kDaily || way == TimerSettings::kWeekly || way == TimerSettings::kMonthly;
  auto range = [](bool used, int min, int max) { return used ? std::pair{min, max} : std::pair{0, -1}; };
  const auto [hour_min, hour_max] = range(timed, 0, 23);
  const auto [minute_min, minute_max] = range(timed, 0, 59);
  // Example: a daily timer gives Hour 0..23 and Minute 0..59, but Month gets 0..-1, because only
  // the monthly way uses a day of the month.
  const auto [day_min, day_max] = range(way == TimerSettings::kMonthly, 1, 31);
  page.keys.push_back({s, "Hour", KeyKind::kTimerNumber, std::string(t::kHourLabel.text), {}, 0, hour_min, hour_max});
  page.keys.push_back(
      {s, "Minute", KeyKind::kTimerNumber, std::string(t::kMinuteLabel.text), {}, 0, minute_min, minute_max});
  page.keys.push_back({s, "Month", KeyKind::kTimerNumber, std::string(t::kMonthly.text), {}, 0, day_min, day_max});
  // Week accepts 0 up to the number of weekdays, one more than the last item's index.
  page.keys.push_back({s, "Week", KeyKind::kWeekday, std::string(t::kWeekly.text),
                       GbkItems(TimerSettings::kWeekdaysGbk), 0, 0,
                       static_cast<int>(TimerSettings::kWeekdaysGbk.size())});
}

// The shared path and the proxy inputs take turns on the upgrade page, as
// the stored download method and connection have it.
void ShowUpgradeGroups(PageSpec& page, const ProfileDocument& doc) {
  namespace r = res::upgrade_page;
  // Only the numeric rows are decoded from the stored upgrade section into a fresh
  // UpgradeSettings, so OpeningStates works from stored values. The other fields keep their
  // defaults.
  UpgradeSettings upgrade;
  for (const auto& row : UpgradeSettings::kRows) {
    if (!row.number) continue;
    const std::string stored = StoredValue(doc, UpgradeSettings::kSection, row.key).value_or("");
    upgrade.fields.*row.number = DecodeNumber(row.encoding, stored, row.load_empty);
  }
  const UpgradeControlStates states = upgrade.OpeningStates();
  // Keys are matched by control id, so this must run after AddRows has set those ids.
  for (KeyInfo& key : page.keys) {
    // An unknown LAN state hides the shared path, while an unknown proxy state leaves the proxy
    // inputs shown.
    if (key.control == r::kSharedPath.id) key.hidden = !states.lan_group_visible.value_or(false);
    for (const res::Control& input : {r::kAddress, r::kPort, r::kUser, r::kPassword, r::kAuthentication}) {
      if (key.control == input.id) key.hidden = !states.proxy_group_visible.value_or(true);
    }
  }
}

}  // namespace

PageSpec DescribePage(int digit, const ProfileDocument& doc) {
  // Digits 1 to 8 name the pages. Any other digit gives a page holding only its digit, with no
  // caption and no keys. Keys keep the order they are pushed in: the page's rows first, then any
  // extras.
  PageSpec page{digit, {}, {}};
  switch (digit) {
    case 1: {
      page.caption = res::scan_page::kTemplate.caption;
      AddRows(page, res::scan_page::kTemplate, ScanSettings::kSection, ScanSettings::kRows);
      AddExtList(page, 0);
      break;
    }
    case 2: {
      namespace r = res::realtime_page;
      page.caption = r::kTemplate.caption;
      const Caption captions[] = {{r::kAction.id, r::kFound}};
      const Items items[] = {{r::kAction.id, Utf8Items(r::kActionItems)}};
      AddRows(page, r::kTemplate, RealtimeSettings::kSection, RealtimeSettings::kRows, captions, items);
      // Variant 0 belongs to the scan page, and the real-time page takes every other variant.
      for (int variant = 1; variant < kExtListVariantCount; ++variant) AddExtList(page, variant);
      break;
    }
    case 3: {
      namespace r = res::mail_page;
      page.caption = r::kTemplate.caption;
      const Caption captions[] = {{r::kTime.id, r::kTimeGroup}, {r::kAction.id, r::kActionGroup}};
      const Items items[] = {{r::kAction.id, Utf8Items(r::kActionItems)}};
      AddRows(page, r::kTemplate, MailSettings::kSection, MailSettings::kRows, captions, items);
      // Every number row on the mail page takes the mail time bounds instead of 0 to INT_MAX.
      for (KeyInfo& key : page.keys) {
        if (key.kind != KeyKind::kNumber) continue;
        key.min = MailSettings::kMinTime;
        key.max = MailSettings::kMaxTime;
      }
      break;
    }
    case 4: {
      namespace r = res::upgrade_page;
      page.caption = r::kTemplate.caption;
      const Caption captions[] = {{r::kAddress.id, r::kAddressLabel},
                                  {r::kPort.id, r::kPortLabel},
                                  {r::kUser.id, r::kUserLabel},
                                  {r::kPassword.id, r::kPasswordLabel},
                                  {r::kSharedPath.id, r::kSharedPathLabel},
                                  {r::kHttp.id, r::kMethodFrame},
                                  {r::kDialUp.id, r::kConnectionFrame}};
      AddRows(page, r::kTemplate, UpgradeSettings::kSection, UpgradeSettings::kRows, captions);
      // This must come after AddRows, whose keys carry the control ids it matches. It also reads
      // the same stored document as the timer extras.
      ShowUpgradeGroups(page, doc);
      AddUpgradeExtras(page, doc);
      break;
    }
    case 5: {
      namespace r = res::system_page;
      page.caption = r::kTemplate.caption;
      const Caption captions[] = {{r::kPath.id, r::kPathButton}, {r::kSize.id, r::kSizeCaption}};
      AddRows(page, r::kTemplate, SystemSettings::kSection, SystemSettings::kRows, captions);
      // The language key is built by hand from the language buttons. Its label joins their texts,
      // each button is a choice, values run 0 to 1, and an empty stored value loads as 1.
      KeyInfo language =
          Plain(SystemSettings::kSection, std::string(SystemSettings::kLanguageKey), KeyKind::kLanguage, "");
      for (int id : SystemSettings::kLanguageButtons) {
        language.label += (language.label.empty() ? "" : " / ") + ControlText(r::kTemplate, id);
        language.choices.push_back(ControlText(r::kTemplate, id));
      }
      language.empty_value = 1;
      language.min = 0;
      language.max = 1;
      page.keys.push_back(std::move(language));
      page.keys.push_back(Plain(SystemSettings::kSection, std::string(SystemSettings::kFilenameKey), KeyKind::kText,
                                std::string(r::kFilenameCaption.text)));
      break;
    }
    case 6: {
      namespace r = res::communication_page;
      page.caption = r::kTemplate.caption;
      const Caption captions[] = {
          {r::kServerName.id, r::kServerNameCaption}, {r::kIp.id, r::kIpCaption}, {r::kPort.id, r::kPortCaption}};
      AddRows(page, r::kTemplate, CommunicationSettings::kSection, CommunicationSettings::kRows, captions);
      break;
    }
    case 7: {
      page.caption = res::management_page::kTemplate.caption;
      AddRows(page, res::management_page::kTemplate, ManagementSettings::kSection, ManagementSettings::kRows);
      break;
    }
    case 8: {
      namespace r = res::task_page;
      page.caption = r::kTemplate.caption;
      // The stored task kind decides which date items the date box offers. An absent key is read
      // as "-1".
      const int kind = LeadingNumber(StoredValue(doc, TaskSettings::kSection, "m_combotimestyle").value_or("-1"));
      const Caption captions[] = {
          {r::kTimeBox.id, r::kTimeLabel}, {r::kKindBox.id, r::kKindLabel}, {r::kDateBox.id, r::kDateLabel}};
      const Items items[] = {{r::kKindBox.id, GbkItems(TaskSettings::kKindsGbk)},
                             {r::kDateBox.id, GbkItems(TaskSettings::DateItemsForKind(kind))}};
      AddRows(page, r::kTemplate, TaskSettings::kSection, TaskSettings::kRows, captions, items);
      // The folder list key is pushed between the ordinary task rows and the date row, which is
      // added on its own with the same captions and items.
      page.keys.push_back(Plain(TaskSettings::kSection, "a", KeyKind::kPathList, std::string(r::kFoldersFrame.text)));
      AddRows(page, r::kTemplate, TaskSettings::kSection, std::array{TaskSettings::kDateRow}, captions, items);
      break;
    }
    default:
      break;
  }
  return page;
}

bool IsSecretKey(std::string_view section, std::string_view key) {
  // Finds the upgrade row whose first control is the password edit and compares against that row's
  // key. The result is false when no row matches.
  for (const auto& row : UpgradeSettings::kRows) {
    if (row.controls.front() == res::upgrade_page::kPassword.id) {
      return gbk::EqualsIgnoreCase(section, UpgradeSettings::kSection) && gbk::EqualsIgnoreCase(key, row.key);
    }
  }
  return false;
}

bool IsExtListKey(std::string_view section, std::string_view key) {
  // True only when the section is the extension-list section and the key is one of the variant
  // keys, both compared with gbk::EqualsIgnoreCase.
  if (!gbk::EqualsIgnoreCase(section, kExtListSection)) return false;
  for (const ExtListVariant& list : kExtListVariants) {
    if (gbk::EqualsIgnoreCase(key, list.key)) return true;
  }
  return false;
}

}  // namespace nuv::cli
