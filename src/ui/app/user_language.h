#pragma once
// The language of the system's own texts in the window modes: the reasons
// the system gives for a failed file operation ("No such file or
// directory") are shown in the message boxes beside the windows' Chinese.

namespace nuv::ui {

// Sets the process's message language: the one the environment asks for
// (LC_ALL, LC_MESSAGES, LANG, in the order POSIX reads them) when it names a
// language the system has; when it names none (unset, "C", "POSIX", "C.UTF-8"),
// Chinese, the windows' language. Then LANGUAGE, when set, still picks the
// translation as the C library does. Call after the QApplication exists,
// which takes the rest of the locale from the environment with UTF-8 text.
void UseUserLanguageForSystemTexts();

}  // namespace nuv::ui
