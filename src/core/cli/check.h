#pragma once
// The checks of a settings file: what the platform's reader would take
// otherwise than the file seems to say, and what the windows cannot show.
// Each rule is one row of the table in check.cpp.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/platform/text_sink.h"
#include "core/settings/profile_document.h"

namespace nuv::cli {

struct Problem {
  std::optional<std::string> section;  // GBK; nullopt before the first section
  std::string key;                     // GBK; empty for a whole section
  std::size_t line = 0;                // counted from 1; 0 when the key is not in the file
  std::string what;                    // UTF-8
};

// Every problem of `doc`, in line order.
std::vector<Problem> CheckDocument(const ProfileDocument& doc);

// "FILE: [section] key: what".
std::string FormatProblem(const std::string& file, const Problem& problem);

// `--check FILE...`: one line per problem on `out`, an unreadable file on
// `err`. 0 when no file has a problem, 1 when one has, 2 when one cannot be read.
int RunCheck(std::span<const std::string> files, TextSink& out, TextSink& err);

}  // namespace nuv::cli
