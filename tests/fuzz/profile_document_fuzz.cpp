// The profile document against its own promises, on any file and any batch
// of writes: parsing then serialising gives the file back byte for byte; a
// read never passes its buffer nor cuts a two-byte character; an accepted
// write reads back as the value (trimmed and unquoted), in the document and
// after parsing its bytes again, while every other key reads as before; the
// same write again changes nothing. And it answers and writes byte for byte
// as the plain line model does, one write at a time or as one batch.
//
// Input: the file, then optionally the separator below and a write script.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/settings/gbk.h"
#include "core/settings/profile_document.h"
#include "fuzz_check.h"
#include "line_model.h"

namespace {

constexpr std::string_view kScriptMark = "\n#writes#\n";
constexpr std::size_t kWholeBuffer = 1 << 22;

bool IsBlank(char c) { return (c >= 0x09 && c <= 0x0D) || c == 0x1A || c == ' '; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// What a read of a stored value gives, by the platform's rules.
std::string Expected(std::string_view value) {
  value = Trim(value);
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return std::string(value.substr(0, value.find('\0')));
}

bool SameName(std::string_view a, std::string_view b) { return nuv::gbk::EqualsIgnoreCase(Trim(a), Trim(b)); }

// Whether `prefix` ends on a character boundary of `text` read as GBK.
bool EndsOnCharacter(std::string_view text, std::size_t prefix) {
  std::size_t i = 0;
  while (i < prefix) i += nuv::gbk::IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
  return i == prefix;
}

struct Write {
  std::string section, key, value;
};

std::string PickName(FuzzedDataProvider& in) {
  static const char* const kNames[] = {"s", "S", " s ", "proppage5", "m_account ", "k", "K", "\xD6\xD0", "\x81]",
                                       "\x81" "a", "\x81" "A", "a=b", "[x", ";c", "", "\xD6"};
  if (in.ConsumeBool()) return kNames[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kNames) - 1)];
  return in.ConsumeRandomLengthString(12);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t mark = input.find(kScriptMark);
  const std::string_view file = input.substr(0, mark);
  const std::string_view script = mark == std::string_view::npos ? "" : input.substr(mark + kScriptMark.size());

  auto parsed = nuv::ProfileDocument::Parse(file);
  if (!parsed) {
    CHECK(file.starts_with("\xFF\xFE"));  // only broken UTF-16 is no profile
    return 0;
  }
  nuv::ProfileDocument doc = std::move(*parsed);
  CHECK(doc.Serialize() == file);
  auto model = nuv::model::LineModel::Parse(file);
  CHECK(model.has_value());
  const nuv::ProfileDocument untouched = doc;

  FuzzedDataProvider in(reinterpret_cast<const std::uint8_t*>(script.data()), script.size());
  std::vector<Write> writes;
  const int count = in.ConsumeIntegralInRange(0, 8);
  for (int i = 0; i < count; ++i) {
    Write w;
    w.section = PickName(in);
    w.key = PickName(in);
    w.value = in.ConsumeRandomLengthString(40);
    writes.push_back(std::move(w));
  }

  // Refusals, and their reasons, as the model gives them.
  for (const Write& w : writes) {
    CHECK(nuv::ProfileDocument::CheckWrite(w.section, w.key, w.value) ==
          nuv::model::LineModel::CheckWrite(w.section, w.key, w.value));
  }

  // Reads stay inside their buffer and end on a character.
  for (const Write& probe : writes) {
    const std::string whole = doc.Get(probe.section, probe.key, "", kWholeBuffer);
    const std::size_t buffer = in.ConsumeIntegralInRange<std::size_t>(0, 64);
    const std::string cut = doc.Get(probe.section, probe.key, "", buffer);
    CHECK(cut.size() + 1 <= (buffer ? buffer : 1));
    CHECK(std::string_view(whole).starts_with(cut));
    CHECK(cut.size() == whole.size() || EndsOnCharacter(whole, cut.size()));
    CHECK(whole.find('\0') == std::string::npos);
    CHECK(whole == model->Get(probe.section, probe.key, "", kWholeBuffer));
  }
  const auto entries = doc.Entries();
  const auto model_entries = model->Entries();
  CHECK(entries.size() == model_entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const auto& a = entries[i];
    const auto& b = model_entries[i];
    CHECK(a.line == b.line && a.is_section == b.is_section && a.section == b.section && a.key == b.key &&
          a.value == b.value && a.seen == b.seen);
  }

  // The model one write at a time, the engine once so and once as a batch.
  std::vector<nuv::ProfileDocument::Write> batch;
  bool model_changed = false, doc_changed = false;
  nuv::ProfileDocument one_by_one = untouched;
  for (const Write& w : writes) {
    if (nuv::ProfileDocument::CheckWrite(w.section, w.key, w.value)) continue;
    batch.push_back({w.section, w.key, w.value});
    model_changed |= model->Set(w.section, w.key, w.value);
    doc_changed |= one_by_one.Set(w.section, w.key, w.value);
    CHECK(one_by_one.Serialize() == model->Serialize());
    for (const Write& probe : writes) {
      CHECK(one_by_one.Get(probe.section, probe.key, "\x01", kWholeBuffer) ==
            model->Get(probe.section, probe.key, "\x01", kWholeBuffer));
    }
  }
  nuv::ProfileDocument batched = untouched;
  CHECK(batched.Apply(batch) == model_changed);
  CHECK(doc_changed == model_changed);
  CHECK(batched.Serialize() == model->Serialize());
  if (doc.IsUtf16()) return 0;

  for (const Write& w : writes) {
    if (nuv::ProfileDocument::CheckWrite(w.section, w.key, w.value)) continue;
    std::vector<std::string> before;
    for (const Write& probe : writes) before.push_back(doc.Get(probe.section, probe.key, "\x01", kWholeBuffer));
    doc.Set(w.section, w.key, w.value);
    CHECK(doc.Get(w.section, w.key, "\x01", kWholeBuffer) == Expected(w.value));
    for (std::size_t p = 0; p < writes.size(); ++p) {
      if (SameName(writes[p].section, w.section) && SameName(writes[p].key, w.key)) continue;
      CHECK(doc.Get(writes[p].section, writes[p].key, "\x01", kWholeBuffer) == before[p]);
    }
    const std::string bytes = doc.Serialize();
    CHECK(!doc.Set(w.section, w.key, w.value));
    CHECK(doc.Serialize() == bytes);
  }

  // The bytes read back as the document answered.
  const std::string bytes = doc.Serialize();
  auto again = nuv::ProfileDocument::Parse(bytes);
  CHECK(again.has_value());
  CHECK(again->Serialize() == bytes);
  for (const Write& probe : writes) {
    CHECK(again->Get(probe.section, probe.key, "\x01", kWholeBuffer) == doc.Get(probe.section, probe.key, "\x01", kWholeBuffer));
  }
  return 0;
}
