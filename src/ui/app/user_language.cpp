#include "ui/app/user_language.h"

#include <clocale>
#include <cstdlib>
#include <string>
#include <string_view>

namespace nuv::ui {
#ifdef LC_MESSAGES
namespace {

// The locale the environment names for messages, as setlocale reads it.
std::string_view AskedLocale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return value;
  }
  return {};
}

// The portable locale names no language: its texts are the untranslated ones.
bool NamesNoLanguage(std::string_view locale) {
  return locale.empty() || locale == "C" || locale == "POSIX" || locale.starts_with("C.");
}

}  // namespace
#endif

void UseUserLanguageForSystemTexts() {
#ifdef LC_MESSAGES
  const std::string_view asked = AskedLocale();
  if (!NamesNoLanguage(asked)) {
    // The user's own language; a locale the system lacks keeps the untranslated texts.
    if (!std::setlocale(LC_MESSAGES, std::string(asked).c_str())) std::setlocale(LC_MESSAGES, "C");
    return;
  }
  for (const char* chinese : {"zh_CN.UTF-8", "zh_CN.utf8"}) {
    if (std::setlocale(LC_MESSAGES, chinese)) return;
  }
#endif
  // Without message locales (Windows) the system words its reasons in the
  // language of its own user interface.
}

}  // namespace nuv::ui
